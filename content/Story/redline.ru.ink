// Сердца на красной линии, сезон 1: три ночных эпизода в Порт-Калво.
VAR version = "1.0"
VAR storyname = "redline"
VAR episodename = ""
VAR reputation = 0
VAR _testB = false
VAR _testS = ""
VAR dash_love = 0
VAR mira_love = 0
VAR beat_dash = false

-> ep1

=== ep1 ===
~ episodename = "EPISODE_1"
>>> showad end
Сердца на красной линии #title:cinematic #continue
Эпизод 1. Зелёный свет #title
>>> loadscene docks_night
>>> timeline tl_docks_arrival
>>> audioambient harbor_wind #fade:2 #loop
>>> audioambient crowd_murmur #fade:3 #loop
>>> audiomusic night_drive #fade:2
>>> animation arrival #continue
Порт-Калво не спит по пятницам. Он просто переключает передачу. #narrator #wide
На старых контейнерных доках две сотни человек ждут, когда закричат моторы. #narrator
Телефон вибрирует. Вера. Опять. #narrator
Саша, возьми трубку. Олег говорит, воскресенье — последний день. Пожалуйста. #vera #fear #bust:call
Три тысячи. Столько моя старшая сестра должна человеку, который держит эти гонки. #hero #serious #body
А у меня есть только папина старая машина, ящик с инструментами и очень плохая идея. #hero #regret
>>> audiosfx engine_rev
Милые кроссовки. Не для этого места. #dash #smirk
Он опирается на машину, которая стоит дороже всей нашей улицы. Ну конечно. #narrator
А ты ещё кто такой? #hero #surprise
Дэш. Обычно здесь побеждаю я. И ты стоишь на моём месте. #dash #smile #name:Дэш Варга
Он ждёт ответа. Толпа смотрит на нас. #dash #smirk #timer:6
* [Твоём месте? Что-то не вижу на нём твоего имени.]
    ~ reputation += 1
    ~ dash_love += 1
    Дерзко. Люблю дерзких. Дерзкие обычно разбиваются, но я их люблю. #dash #laugh
* [Прости. Сейчас отгоню машину.]
    Расслабься, я шучу. Почти. #dash #smile
* [Промолчать]
    Я держу его взгляд, пока он не моргает первым. #narrator
    Ладно. Молчаливая. Запомню. #dash #surprise
- >>> audiosfx crowd_cheer
Дамы. Господа. Кем бы вы ни были в этот час. #oleg #smirk
Олег Кранц. Начальник порта, как его тут зовут. С каждой гонки он берёт свою долю, и каждая доля — в кровь. #narrator
Маленькая Саша. Сестра прислала тебя платить её долги? #oleg #laugh #darkbody
От него пахнет одеколоном и соляркой, и он стоит слишком близко. #hero #disgust
Я приехала гоняться. Победитель забирает банк. Это ведь твоё правило? #hero #anger
Моё правило — проигравшие идут домой пешком. Тебе нужна машина, которая переживёт первый поворот, девочка. #oleg #serious
-> pick_car

= pick_car
>>> loadscene minigame_cars
Три машины за складом. Ни одна не моя, все сдаются напрокат, и Олег улыбается каждой. #narrator
>>> minigame cars
>>> loadscene garage_night
>>> timeline tl_garage_idle
>>> audiomusic garage_groove #fade:1.5
Эй! Руки прочь от ящика, он мой. #mira #anger
Прости. Я думала, это бокс для прокатных. #hero #regret
Так и есть. Прокатная здесь я. Мира. Держу на ходу машины Олега, в основном назло ему. #mira #smirk
Эту штуку можно подтюнинговать, знаешь. Колёса, покраска, всё такое. Я ему не скажу. #mira #smile
Мира сдёргивает брезент со стеллажа с деталями, будто открывает картину. #narrator #nocust
>>> garage gf_ep1_tuneup
Неплохо. Руки у тебя есть, новенькая. #mira #flirt
Теперь ты. В этом гоняться нельзя. Все решат, что ты заблудилась. #mira #laugh
>>> wardrobe wf_ep1_racenight
>>> test@getprs clothes
{
- _testS == "racing_suit":
    Настоящий комбинезон? Ну всё, теперь ты выглядишь как неприятности. #mira #surprise
- else:
    Сойдёт. Не броня, но сойдёт. #mira #smile
}
-> race

= race
>>> loadscene docks_race
>>> timeline tl_docks_race
>>> audiomusic race_pulse #fade:0.5
>>> animation grid_lineup
Четыре машины на старте. Мачта со светофором гудит над нами, будто думает. #narrator
Поверни ключ. #narrator #gesture:tap
* [Завести мотор]
- >>> audiosfx engine_start
>>> animation launch #continue
Красный. Красный. Зелёный! #announcer #scream #bust
Штабель контейнеров летит на меня быстрее, чем я рассчитывала. #narrator #gesture:left #timer:3
* [Уйти влево]
    ~ reputation += 1
    Проскальзываю мимо, в запасе — слой краски. #narrator
* [Слишком поздно]
    Металл целует металл. Зеркала больше нет. Меня — есть. #narrator
- Дэш подрезает меня и нажимает на тормоз. Нарочно. #qte #timer:2.5
* [Тормоз]
    Я торможу, он смеётся, и я теряю корпус. #narrator
* [Нитро]
    ~ reputation += 1
    ~ beat_dash = true
    >>> audiosfx nitro_burst
    Жму нитро и обхожу его по внешней. Толпа сходит с ума. #narrator #wide
* [Замереть]
    Секунду я просто держусь за руль. Момент упущен. #narrator
- >>> animation finish_line
{
- beat_dash:
    Кто научил тебя так водить? #dash #surprise
    Никто. В этом-то со мной и проблема. #hero #smirk
    ~ dash_love += 1
- else:
    Второе место в первую ночь. Только не зазнавайся. #dash #smile
    Не зазнаюсь. Всё уйдёт хозяину квартиры моей сестры. #hero #serious
}
На сегодня хватит. У тебя неделя, Саша. Потом мост. Потом поговорим о деньгах. #oleg #serious
>>> showad begin:3
>>> checkpoint ep1
>>> episodeend 1,1,1
-> ep2

=== ep2 ===
~ episodename = "EPISODE_2"
Эпизод 2. Под мостом #title
>>> loadscene garage_day
>>> timeline tl_garage_day
>>> audioambient harbor_wind #stop:2
>>> audioambient crowd_murmur #stop:2
>>> audioambient rain_roof #fade:2 #loop
>>> audiomusic garage_groove #fade:2
Субботнее утро. Дождь по жестяной крыше, кофе в бумажном стаканчике, а гараж Миры выглядит так, будто в каталоге запчастей взорвалась бомба. #narrator #wide
Хочешь пользоваться моим подъёмником — моешь мой пол. Правила дома. #mira #serious
>>> outfit overalls #hero
>>> loadscene minigame_trash
>>> minigame trash
>>> loadscene garage_day
Ладно. Беру свои слова назад. Ты полезная. #mira #laugh
Кофе? Он ужасный, зато горячий. #mira #smile
* [Ужасный и горячий — мой любимый.]
    ~ mira_love += 1
    Женщина со вкусом. #mira #laugh
* [Не надо. Мне нужны твёрдые руки.]
    Как хочешь. Мне больше достанется. #mira #smirk
- Пока мы работаем, по радио у Миры играет что-то старое и медленное. #narrator
>>> test@cond nohomo
{
- _testB:
    Друзья помогают друзьям таскать моторы. Такой уговор. #mira #smile
- else:
    Она стирает большим пальцем пятно масла с моей щеки и забывает убрать руку. #narrator
    ~ mira_love += 1
    Ты тут пропустила. #mira #flirt
}
>>> test@person jacket_leather
{
- _testB:
    Всё ещё носишь ту кожанку? Тебе идёт. Только не подноси её к моей болгарке. #mira #smirk
- else:
    Перед мостом тебе нужна нормальная куртка. Ветер там режет, как стекло. #mira #serious
}
>>> test@getcar colors
{
- _testS == "paint_midnight":
    Полночный синий. Стильно. Тебя не заметят, пока ты их не обгонишь. #mira #smile
- else:
    Этот цвет? Смелый выбор. В темноте тебя никто не потеряет. #mira #laugh
}
>>> test@car wheels_star
{
- _testB:
    И эти диски-звёзды. Выпендриваешься. Одобряю. #mira #flirt
- else:
    Штатные колёса. Честные. Дешёвые. Медленные на мокром. #mira #serious
}
На экране загорается сообщение. Номер скрыт. #narrator
Проиграй на мосту — и долг твоей сестры исчезнет. Выиграй — и он удвоится. #voice_1 #serious #bust:chat #name:Неизвестный
>>> audiosfx phone_buzz
Кто это? Ты побледнела. #mira #fear
Никто. Глупая шутка. #hero #sadness
-> evening

= evening
>>> loadscene street_drive
>>> timeline tl_street_drive
>>> animation drive
>>> loadscene rooftop
>>> timeline tl_rooftop_dusk
>>> audioambient rain_roof #stop:3
>>> audioambient city_night #fade:3 #loop
>>> audiomusic slow_neon #fade:3
Дэш живёт на крыше над шиномонтажкой. Между антеннами он натянул гирлянды, будто всё это спланировал. #narrator
Ты пришла. Я должен Зое двадцатку. #dash #smile
Зоя тоже здесь и снимает всё подряд, ну конечно. #narrator
В руке у неё бутылка чего-то розового и шипучего, и держит она её явно давно. #narrator
Улыбнись двумстам тысячам подписчиков, новенькая! #zoe #drunk
Зоя, на выход. #dash #anger
Зоя отдаёт честь, выключает стрим и исчезает по пожарной лестнице. #narrator
Итак. Ты хочешь знать, почему я гоняюсь для Олега. #dash #serious
>>> test@prem ep2_rooftop_kiss
В его глазах отражаются огоньки. Он ждёт, что я что-нибудь скажу. #dash #flirt #prem:ep2_rooftop_kiss
* [Расскажи. Я слушаю.]
    ~ dash_love += 1
    Так же, как и ты. Кто-то, кого я люблю, ему должен. #dash #sadness
* [Мне всё равно почему. Просто не жульничай на мосту.]
    ~ reputation += 1
    Честно. Холодно, но честно. #dash #regret
* [Поцеловать его, пока он не начал грустную историю]
    ~ dash_love += 2
    >>> erocard begin:card_rooftop_kiss
    Город затихает. А может, я просто перестаю его слышать. #narrator
    Этого в моей грустной истории не было. #dash #laugh
    Тогда напиши новую. #hero #flirt
    >>> erocard end
- Позже, по дороге домой, я всё ещё чувствую на коже дождь и неон. #narrator
-> lake

= lake
>>> loadscene quarry_lake
>>> timeline tl_lake_night
>>> audiomusic slow_neon #stop
>>> audioambient city_night #stop:2
>>> audioambient crickets #fade:2 #loop
Полночь, старый карьер. Дэш говорит, что вода делает людей честными. #narrator
Последний в воде покупает кофе! #dash #laugh
>>> outfit null #dash
>>> audiosfx splash
Он уже в воде и хохочет, как мальчишка. #narrator
Вода ледяная. Давай! #dash #smile
Смахни вправо, чтобы прыгнуть за ним. #narrator #gesture:right
* [Прыгнуть]
- >>> audiosfx splash
Ладно. Ты победил. Это честно. #hero #laugh
>>> outfit tshirt_white #dash
Снова одетый и мокрый насквозь, он провожает меня до машины.\\nНебо полно звёзд, которых город никогда не показывает. #narrator
До моста шесть дней. Что бы там ни случилось, я рад, что ты встала на моё место. #dash #smile
>>> checkpoint ep2
>>> episodeend 2,1,1
-> ep3

=== ep3 ===
~ episodename = "EPISODE_3"
Эпизод 3. Красная линия #title
>>> loadscene bridge_race
>>> timeline tl_bridge_night
>>> audioambient crickets #stop:1
>>> audioambient bridge_wind #fade:2 #loop
>>> audioambient crowd_murmur #fade:2 #loop
>>> audiomusic race_pulse #fade:1
Мост Калво. Два километра стали над чёрной водой, перекрытые на одну ночь деньгами, которых никто не отследит. #narrator #wide
Вера стоит у ограждения, обхватив себя руками. Она пришла. #narrator
Ты не обязана это делать. #vera #sadness
Знаю. Поэтому это и считается. #hero #serious
Помни моё сообщение, Саша. #oleg #smirk #darkbody
Классный наряд, кстати. Переоделась к большой ночи? #zoe #smile
>>> wardrobe wf_ep3_finale
>>> garage gf_ep3_finale
Я готова, когда ты готова. #mira #normal #nocust
-> final_race

= final_race
>>> animation bridge_start
Три. Два. Один. #announcer #scream #bust
Пошла! #narrator #gesture:both #timer:3
* [Левая полоса]
    Я ухожу на внутреннюю, и ветер толкает меня к перилам. #narrator
* [Правая полоса]
    ~ reputation += 1
    Правая полоса, дорога открыта. Дэш у меня на бампере. #narrator
* [Замешкаться]
    Полсекунды уходит на выбор. На мосту полсекунды — это много. #narrator
- >>> animation bridge_midpoint #continue
Половина пути. Сообщение прожигает карман. Проиграй — и Вера свободна. #narrator
Влево — пропустить его, вправо — газ в пол. #narrator #gesture:both
* [Пропустить]
    ~ reputation -= 1
    ~ beat_dash = false
    Я сбрасываю газ. Дэш проносится мимо и оглядывается так, будто я что-то сломала. #narrator
* [Газ в пол]
    ~ reputation += 2
    ~ beat_dash = true
    >>> audiosfx nitro_burst
    Газ в пол. Долг не долг — я не проигрываю нарочно. #narrator #wide
- Из облаков вываливается полицейский дрон, прожектором вперёд. #qte #timer:2
* [Погасить фары]
    ~ reputation += 1
    Фары гаснут, и я растворяюсь в темноте между фонарями. #narrator
* [Гнать дальше]
    Луч окатывает нас, и все бросаются врассыпную. #narrator
- -> finale

= finale
>>> animation bridge_finish
>>> audiomusic race_pulse #stop:2
>>> audioambient crowd_murmur #stop:2
Всем постам, уличная гонка на мосту Калво, подозреваемые движутся на север. #voice_2 #serious #bust:call #name:Полицейская рация
{
- beat_dash:
    Первая на финише! #announcer #scream #bust
    Са-ша! Са-ша! #voice_3 #scream #bust #name:Толпа
    Ты обогнала меня на моём же мосту. Мне бы тебя ненавидеть. #dash #laugh
    Лицо Олега становится цвета его дешёвого костюма. Сообщение было от него. Теперь все видели, как я отказалась. #narrator
    Ты выставила меня дураком. #oleg #anger
    Нет. Это ты сам. Я просто ехала. #hero #smirk
- else:
    Дэш выигрывает на бампер и сбрасывает скорость, будто хотел меня подождать. #narrator
    Ты дала мне выиграть. Почему? #dash #serious
    Потому что кто-то должен был согласиться на сделку. Плохую сделку. #hero #regret
}
Вера бежит через мост и обнимает меня так крепко, что с меня слетает шлем. #vera #laugh
>>> audiomusic sunrise_theme #fade:3
>>> loadscene bridge_dawn
{
- dash_love >= 2:
    Дэш опирается на мою машину, на моём месте, будто она его. На этот раз я не против. #narrator
    Кофе? Я всё ещё должен тебе за карьер. #dash #flirt
- mira_love >= 1:
    На рассвете приходит сообщение от Миры: моя машина на её подъёмнике и сердечко из болтов. #narrator
    Верни её целой. И сама вернись. #mira #flirt #bust:chat
- else:
    Я еду домой одна, с открытыми окнами, а город просыпается вокруг. #narrator
}
Над Порт-Калво встаёт солнце, красное, как стрелка тахометра. #narrator #wide
Продолжение следует... #title:cinematic
>>> audioambient bridge_wind #stop:3
>>> checkpoint ep3
>>> episodeend 3,1,0
// The story host ends on its last line without playing it: this one closes the story.
Конец. #narrator
-> END
