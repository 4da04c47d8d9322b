// Ten speakers taking turns, forever: the dialog-tap benchmark taps through it.
VAR storyname = "bench"
VAR version = "1.0"
VAR episodename = "bench"
VAR reputation = 0

-> round

=== round ===
Line 0 of the round, of an ordinary length for a line that a person says here. #hero #smile
Line 1 of the round, of an ordinary length for a line that a person says here. #mira #anger
Line 2 of the round, of an ordinary length for a line that a person says here. #dash #smirk
Line 3 of the round, of an ordinary length for a line that a person says here. #vera #flirt
Line 4 of the round, of an ordinary length for a line that a person says here. #oleg #surprise
Line 5 of the round, of an ordinary length for a line that a person says here. #zoe #laugh
Line 6 of the round, of an ordinary length for a line that a person says here. #announcer #regret
Line 7 of the round, of an ordinary length for a line that a person says here. #voice_1 #serious
Line 8 of the round, of an ordinary length for a line that a person says here. #voice_2 #fear
Line 9 of the round, of an ordinary length for a line that a person says here. #voice_3 #sadness
The talk goes on around the table. #narrator
Line 10 of the round, of an ordinary length for a line that a person says here. #hero #smile
Line 11 of the round, of an ordinary length for a line that a person says here. #mira #anger
Line 12 of the round, of an ordinary length for a line that a person says here. #dash #smirk
Line 13 of the round, of an ordinary length for a line that a person says here. #vera #flirt
Line 14 of the round, of an ordinary length for a line that a person says here. #oleg #surprise
Line 15 of the round, of an ordinary length for a line that a person says here. #zoe #laugh
Line 16 of the round, of an ordinary length for a line that a person says here. #announcer #regret
Line 17 of the round, of an ordinary length for a line that a person says here. #voice_1 #serious
Line 18 of the round, of an ordinary length for a line that a person says here. #voice_2 #fear
Line 19 of the round, of an ordinary length for a line that a person says here. #voice_3 #sadness
The talk goes on around the table. #narrator
Line 20 of the round, of an ordinary length for a line that a person says here. #hero #smile
Line 21 of the round, of an ordinary length for a line that a person says here. #mira #anger
Line 22 of the round, of an ordinary length for a line that a person says here. #dash #smirk
Line 23 of the round, of an ordinary length for a line that a person says here. #vera #flirt
Line 24 of the round, of an ordinary length for a line that a person says here. #oleg #surprise
Line 25 of the round, of an ordinary length for a line that a person says here. #zoe #laugh
Line 26 of the round, of an ordinary length for a line that a person says here. #announcer #regret
Line 27 of the round, of an ordinary length for a line that a person says here. #voice_1 #serious
Line 28 of the round, of an ordinary length for a line that a person says here. #voice_2 #fear
Line 29 of the round, of an ordinary length for a line that a person says here. #voice_3 #sadness
The talk goes on around the table. #narrator
-> round
