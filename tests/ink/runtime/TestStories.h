#pragma once
// Small compiled stories the runtime tests play (compiled from the ink in the comments with the pinned compiler).
#include <string_view>

namespace InkTestStories {

// A greeting with tags, an external with an ink fallback, a choice with a tag, a function with text,
// and a side knot for flows and ChoosePathString:
//   EXTERNAL shout(x)
//   VAR gold = 10
//   VAR name = "Ann"
//   # title: Test
//   Hello {name}, you have {gold} gold. #greeting
//   ~ gold = gold + 5
//   {shout("hey")}
//   * [Buy #shop] -> buy
//   * Leave
//     Bye. -> END
//   == buy ==
//   ~ gold = gold - 3
//   You bought it. {double(gold)}
//   -> END
//   == function double(x) ==
//   Doubling <>
//   ~ return x * 2
//   == function shout(x) ==
//   ~ return x + "!"
//   == side ==
//   Side line one.
//   Side line two.
//   -> DONE
inline constexpr std::string_view kApi = R"JSON({"inkVersion":21,"root":[["#","^title: Test","/#","^Hello ","ev",{"VAR?":"name"},"out","/ev","^, you have ","ev",{"VAR?":"gold"},"out","/ev","^ gold. ","#","^greeting","/#","\n","ev",{"VAR?":"gold"},5,"+","/ev",{"VAR=":"gold","re":true},"ev","str","^hey","/str",{"x()":"shout","exArgs":1},"out","/ev","\n","ev","str","^Buy ","#","^shop","/#","/str","/ev",{"*":"0.c-0","flg":20},["ev",{"^->":"0.41.$r1"},{"temp=":"$r"},"str",{"->":".^.s"},[{"#n":"$r1"}],"/str","/ev",{"*":"0.c-1","flg":18},{"s":["^Leave",{"->":"$r","var":true},null]}],{"c-0":["^ ",{"->":"buy"},"\n",{"->":"0.g-0"},{"#f":5}],"c-1":["ev",{"^->":"0.c-1.$r2"},"/ev",{"temp=":"$r"},{"->":"0.41.s"},[{"#n":"$r2"}],"\n","^Bye. ","end","\n",{"->":"0.g-0"},{"#f":5}],"g-0":["done",null]}],"done",{"buy":["ev",{"VAR?":"gold"},3,"-","/ev",{"VAR=":"gold","re":true},"^You bought it. ","ev",{"VAR?":"gold"},{"f()":"double"},"out","/ev","\n","end",null],"double":[{"temp=":"x"},"^Doubling ","<>","\n","ev",{"VAR?":"x"},2,"*","/ev","~ret",null],"shout":[{"temp=":"x"},"ev",{"VAR?":"x"},"str","^!","/str","+","/ev","~ret",null],"side":["^Side line one.","\n","^Side line two.","\n","done",null],"global decl":["ev",10,{"VAR=":"gold"},"str","^Ann","/str",{"VAR=":"name"},"/ev","end",null]}],"listDefs":{}})JSON";

}  // namespace InkTestStories
