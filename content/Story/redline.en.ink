// Redline Hearts, season 1: three night episodes in Port Kalvo.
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
Redline Hearts #title:cinematic #continue
Episode 1. Green Light #title
>>> loadscene docks_night
>>> timeline tl_docks_arrival
>>> audioambient harbor_wind #fade:2 #loop
>>> audioambient crowd_murmur #fade:3 #loop
>>> audiomusic night_drive #fade:2
>>> animation arrival #continue
Port Kalvo never sleeps on a Friday. It just changes gear. #narrator #wide
Down at the old container docks, two hundred people are waiting for engines to scream. #narrator
My phone buzzes. Vera. Again. #narrator
Sasha, please pick up. Oleg says Sunday is the last day. Please. #vera #fear #bust:call
Three thousand. That's what my big sister owes the man who runs these races. #hero #serious #body
And all I own is Dad's old car, a toolbox and a very bad idea. #hero #regret
>>> audiosfx engine_rev
Nice shoes. Wrong place for them. #dash #smirk
He is leaning on a car that costs more than our whole street. Of course he is. #narrator
And who are you supposed to be? #hero #surprise
Dash. I usually win here. You're standing in my spot. #dash #smile #name:Dash Varga
He's waiting for an answer. The crowd is watching us. #dash #smirk #timer:6
* [Your spot? I don't see your name on it.]
    ~ reputation += 1
    ~ dash_love += 1
    Bold. I like bold. Bold usually crashes, but I like it. #dash #laugh
* [Sorry. I'll move my car.]
    Relax, I'm kidding. Mostly. #dash #smile
* [Say nothing]
    I hold his stare until he blinks first. #narrator
    Okay. The silent type. Noted. #dash #surprise
- >>> audiosfx crowd_cheer
Ladies. Gentlemen. Whatever you are at this hour. #oleg #smirk
Oleg Krant. The Harbourmaster. Every race in this port pays him a cut, and every cut bleeds. #narrator
Little Sasha. Your sister sends you to pay her debts now? #oleg #laugh #darkbody
He smells of cologne and diesel, and he stands far too close. #hero #disgust
I'm here to race. Winner takes the pot. That's your rule, isn't it? #hero #anger
My rule is that losers walk home. You need a car that survives the first corner, girl. #oleg #serious
-> pick_car

= pick_car
>>> loadscene minigame_cars
Three cars behind the warehouse. None of them is mine, all of them are for rent, and Oleg smiles at every one. #narrator
>>> minigame cars
>>> loadscene garage_night
>>> timeline tl_garage_idle
>>> audiomusic garage_groove #fade:1.5
Hey! Hands off the toolbox, that's mine. #mira #anger
Sorry. I thought this was the loaner bay. #hero #regret
It is. I'm the loaner. Mira. I keep Oleg's rentals alive, mostly out of spite. #mira #smirk
You can tune that thing, you know. Wheels, paint, the works. I won't tell him. #mira #smile
Mira pulls a tarp off a rack of parts like she's revealing a painting. #narrator #nocust
>>> garage gf_ep1_tuneup
Not bad. You've got hands, new girl. #mira #flirt
Now you. You can't race in that. Everyone will think you're lost. #mira #laugh
>>> wardrobe wf_ep1_racenight
>>> test@getprs clothes
{
- _testS == "racing_suit":
    A real suit? Okay, now you look like trouble. #mira #surprise
- else:
    It works. It's not armour, but it works. #mira #smile
}
-> race

= race
>>> loadscene docks_race
>>> timeline tl_docks_race
>>> audiomusic race_pulse #fade:0.5
>>> animation grid_lineup
Four cars on the line. The light tower hums above us like it's thinking. #narrator
Turn the key. #narrator #gesture:tap
* [Start the engine]
- >>> audiosfx engine_start
>>> animation launch #continue
Red. Red. Green! #announcer #scream #bust
The stack of containers comes at me faster than I planned. #narrator #gesture:left #timer:3
* [Swerve left]
    ~ reputation += 1
    I slip past with a coat of paint to spare. #narrator
* [Too late]
    Metal kisses metal. The mirror is gone. I'm not. #narrator
- Dash slides in front of me and taps his brakes. On purpose. #qte #timer:2.5
* [Brake]
    I brake, he laughs, and I lose a car length. #narrator
* [Nitro]
    ~ reputation += 1
    ~ beat_dash = true
    >>> audiosfx nitro_burst
    I hit the nitro and go around him on the outside. The crowd loses its mind. #narrator #wide
* [Freeze]
    For a second I just hold on. The moment passes. #narrator
- >>> animation finish_line
{
- beat_dash:
    Who taught you to drive like that? #dash #surprise
    Nobody. That's the problem with me. #hero #smirk
    ~ dash_love += 1
- else:
    Second place on your first night. Don't let it go to your head. #dash #smile
    It won't. It's going to my sister's landlord. #hero #serious
}
Enough for tonight. You've got a week, Sasha. Then the bridge. Then we talk about money. #oleg #serious
>>> showad begin:3
>>> checkpoint ep1
>>> episodeend 1,1,1
-> ep2

=== ep2 ===
~ episodename = "EPISODE_2"
Episode 2. Under the Bridge #title
>>> loadscene garage_day
>>> timeline tl_garage_day
>>> audioambient harbor_wind #stop:2
>>> audioambient crowd_murmur #stop:2
>>> audioambient rain_roof #fade:2 #loop
>>> audiomusic garage_groove #fade:2
Saturday morning. Rain on the tin roof, coffee in a paper cup, and Mira's garage looks like a bomb went off in a parts catalogue. #narrator #wide
If you want to use my lift, you clean my floor. House rules. #mira #serious
>>> outfit overalls #hero
>>> loadscene minigame_trash
>>> minigame trash
>>> loadscene garage_day
Okay. I take it back. You're useful. #mira #laugh
Coffee? It's terrible, but it's hot. #mira #smile
* [Terrible and hot is my favourite.]
    ~ mira_love += 1
    A woman of taste. #mira #laugh
* [I'll pass. I need steady hands.]
    Suit yourself. More for me. #mira #smirk
- Mira's radio plays something old and slow while we work. #narrator
>>> test@cond nohomo
{
- _testB:
    Friends help friends move engines. That's the deal. #mira #smile
- else:
    She wipes a smudge of oil off my cheek with her thumb and forgets to move her hand away. #narrator
    ~ mira_love += 1
    You missed a spot. #mira #flirt
}
>>> test@person jacket_leather
{
- _testB:
    You still wear that leather jacket? It suits you. Don't let it near my grinder. #mira #smirk
- else:
    We need to get you a proper jacket before the bridge. Wind up there cuts like glass. #mira #serious
}
>>> test@getcar colors
{
- _testS == "paint_midnight":
    Midnight blue. Classy. You'll be invisible until you pass them. #mira #smile
- else:
    That paint? Bold choice. Nobody will lose you in the dark. #mira #laugh
}
>>> test@car wheels_star
{
- _testB:
    And those star rims. You're showing off. I approve. #mira #flirt
- else:
    Stock wheels. Honest. Cheap. Slow in the wet. #mira #serious
}
A message lights up my screen. Unknown number. #narrator
Lose on the bridge and your sister's debt goes away. Win, and it doubles. #voice_1 #serious #bust:chat #name:Unknown
>>> audiosfx phone_buzz
Who is it? You went pale. #mira #fear
Nobody. A bad joke. #hero #sadness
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
Dash's place is a rooftop above a tyre shop. He has strung lights between the antennas, as if he planned this. #narrator
You came. I owe Zoe twenty. #dash #smile
Zoe is here too, filming everything, because of course she is. #narrator
She is holding a bottle of something pink and fizzy and she has clearly been holding it for a while. #narrator
Smile for two hundred thousand followers, new girl! #zoe #drunk
Zoe, out. #dash #anger
Zoe salutes, stops the stream and disappears down the fire escape. #narrator
So. You want to know why I race for Oleg. #dash #serious
>>> test@prem ep2_rooftop_kiss
The lights are reflected in his eyes. He is waiting for me to say something. #dash #flirt #prem:ep2_rooftop_kiss
* [Tell me. I'm listening.]
    ~ dash_love += 1
    Same as you. Somebody I love owes him. #dash #sadness
* [I don't care why. Just don't cheat on the bridge.]
    ~ reputation += 1
    Fair. Cold, but fair. #dash #regret
* [Kiss him before he starts the sad story]
    ~ dash_love += 2
    >>> erocard begin:card_rooftop_kiss
    The city goes quiet. Or maybe I just stop hearing it. #narrator
    That was not in my sad story. #dash #laugh
    Then write a new one. #hero #flirt
    >>> erocard end
- Later, on the way home, I can still feel the rain and the neon on my skin. #narrator
-> lake

= lake
>>> loadscene quarry_lake
>>> timeline tl_lake_night
>>> audiomusic slow_neon #stop
>>> audioambient city_night #stop:2
>>> audioambient crickets #fade:2 #loop
Midnight, the old quarry. Dash says the water makes you honest. #narrator
Last one in buys the coffee! #dash #laugh
>>> outfit null #dash
>>> audiosfx splash
He is already in the water, laughing like a kid. #narrator
The water's freezing. Come on. #dash #smile
Swipe right to jump in after him. #narrator #gesture:right
* [Jump]
- >>> audiosfx splash
Okay. You win. This is honest. #hero #laugh
>>> outfit tshirt_white #dash
Dressed again and dripping, he walks me to the car.\\nThe sky is full of stars that the city never lets you see. #narrator
The bridge is in six days. Whatever happens there, I'm glad you stood in my spot. #dash #smile
>>> checkpoint ep2
>>> episodeend 2,1,1
-> ep3

=== ep3 ===
~ episodename = "EPISODE_3"
Episode 3. Redline #title
>>> loadscene bridge_race
>>> timeline tl_bridge_night
>>> audioambient crickets #stop:1
>>> audioambient bridge_wind #fade:2 #loop
>>> audioambient crowd_murmur #fade:2 #loop
>>> audiomusic race_pulse #fade:1
The Kalvo bridge. Two kilometres of steel over black water, closed for one night by money nobody can trace. #narrator #wide
Vera is at the barrier, hugging her own arms. She came. #narrator
You don't have to do this. #vera #sadness
I know. That's why it counts. #hero #serious
Remember my message, Sasha. #oleg #smirk #darkbody
Nice outfit, by the way. Wardrobe change for the big night? #zoe #smile
>>> wardrobe wf_ep3_finale
>>> garage gf_ep3_finale
Ready when you are. #mira #normal #nocust
-> final_race

= final_race
>>> animation bridge_start
Three. Two. One. #announcer #scream #bust
Go! #narrator #gesture:both #timer:3
* [Left lane]
    I take the inside line and the wind shoves me towards the rail. #narrator
* [Right lane]
    ~ reputation += 1
    Right lane, open road. Dash is on my bumper. #narrator
* [Hesitate]
    I lose half a second choosing. Half a second is a lot on a bridge. #narrator
- >>> animation bridge_midpoint #continue
Halfway. The message is burning a hole in my pocket. Lose, and Vera is free. #narrator
Swipe left to let him pass, right to floor it. #narrator #gesture:both
* [Let him pass]
    ~ reputation -= 1
    ~ beat_dash = false
    I lift off the gas. Dash shoots past, and looks back at me like I've broken something. #narrator
* [Floor it]
    ~ reputation += 2
    ~ beat_dash = true
    >>> audiosfx nitro_burst
    I floor it. Debt or no debt, I don't lose on purpose. #narrator #wide
- A police drone drops out of the clouds, searchlight first. #qte #timer:2
* [Kill the lights]
    ~ reputation += 1
    Lights off, I vanish into the dark between the lamps. #narrator
* [Keep going]
    The light washes over us and everyone scatters. #narrator
- -> finale

= finale
>>> animation bridge_finish
>>> audiomusic race_pulse #stop:2
>>> audioambient crowd_murmur #stop:2
All units, street race on the Kalvo bridge, suspects heading north. #voice_2 #serious #bust:call #name:Police radio
{
- beat_dash:
    First across the line! #announcer #scream #bust
    Sa-sha! Sa-sha! #voice_3 #scream #bust #name:The crowd
    You beat me on my own bridge. I should hate you. #dash #laugh
    Oleg's face goes the colour of his cheap suit. The message was his. Now everyone saw me refuse it. #narrator
    You made me look like a fool. #oleg #anger
    No. You did that. I just drove. #hero #smirk
- else:
    Dash wins by a bumper, and slows down as if he wanted to wait for me. #narrator
    You let me win. Why? #dash #serious
    Because someone had to make the trade. It was a bad one. #hero #regret
}
Vera runs across the bridge and hugs me so hard my helmet falls off. #vera #laugh
>>> audiomusic sunrise_theme #fade:3
>>> loadscene bridge_dawn
{
- dash_love >= 2:
    Dash leans on my car, in my spot, like he owns it. This time I let him. #narrator
    Coffee? I still owe you one from the lake. #dash #flirt
- mira_love >= 1:
    Mira's text comes in at sunrise: a photo of my car on her lift and a heart made of bolts. #narrator
    Bring it back in one piece. And bring yourself. #mira #flirt #bust:chat
- else:
    I drive home alone, windows down, the city waking up around me. #narrator
}
The sun comes up over Port Kalvo, red like a tachometer needle. #narrator #wide
To be continued... #title:cinematic
>>> audioambient bridge_wind #stop:3
>>> checkpoint ep3
>>> episodeend 3,1,0
// The story host ends on its last line without playing it: this one closes the story.
The end. #narrator
-> END
