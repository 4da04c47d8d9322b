#!/usr/bin/env bash
# Writes reference save files for the save-file tests by a route independent of Kalvo's code:
# each plain JSON text is enciphered by the openssl command line (AES-256-CBC, zero IV, PKCS#7,
# key = the UTF-8 bytes of the shipped 32-character key). Run from anywhere; outputs are committed.
set -euo pipefail

out="$(cd "$(dirname "$0")/../.." && pwd)/tests/game/persistence/vectors"
mkdir -p "$out"
key_text="3c1f0b7a92e6d4085fa1c63b7e29d0c4"
key_hex="$(printf '%s' "$key_text" | od -An -tx1 -v | tr -d ' \n')"
iv_hex="00000000000000000000000000000000"

vector() {  # name, plain text (written without a trailing newline)
    printf '%s' "$2" >"$out/$1.json"
    openssl enc -aes-256-cbc -K "$key_hex" -iv "$iv_hex" -in "$out/$1.json" -out "$out/$1.dt"
}

vector uprof '{"coins":30,"cups":2,"lg":"de","lastTimeEntered":639012345678901234,"timeCupUsed":639012345600000000,"timeRewardedAds":0,"timeOfferOfTheDayBought":638990000000000000,"notificationId":7,"enteredScenes":["onboarding_appstart","café_scene"],"endedEpisodes":["street/1/2","other/1"]}'

vector sprof '{"icar":{"ownr":{"_str":"car_skyline"},"cats":[{"hash":{"_str":"wheels"},"itms":[{"_str":"w_01"},{"_str":"w_02"}],"eqpd":{"_str":"w_02"}},{"hash":{"_str":"performance"},"itms":[],"eqpd":{"_str":""}}],"premsCanBuy":[{"hash":{"_str":"wheels"},"itms":[{"_str":"w_gold"}]}]},"iprs":{"ownr":{"_str":"hero"},"cats":[{"hash":{"_str":"race"},"itms":[{"_str":"white"},{"_str":"black"}],"eqpd":{"_str":"black"}},{"hash":{"_str":"hair_type"},"itms":[{"_str":"long"}],"eqpd":{"_str":"long"}}],"premsCanBuy":[]}}'

vector current '{"audio":{"mus":[{"clip":"theme_night","time":12.5}],"amb":[{"clip":"rain","time":3.0}]},"ink":{"state":"{\"flows\":{\"DEFAULT_FLOW\":{\"callstack\":[]}},\"variablesState\":{\"episodename\":\"Ep. 1 \\\"Start\\\"\"},\"inkSaveVersion\":10}","warmup":{"scn":{"text":"scene garage_day","tags":["env:city"]},"tl":{"text":"","tags":[]},"anim":{"text":"","tags":[]},"ero":{"text":"","tags":[]}}},"outfit":{"states":[{"_hash":{"_str":"hero"},"_selectors":[{"groupHash":{"_str":"emotion"},"spriteHash":{"_str":"smile"}},{"groupHash":{"_str":"body"},"spriteHash":{"_str":"body_01"}}]}]},"episodeName":"Ep. 1"}'

# Edge lengths: an empty text still gives one block; sixteen bytes give a whole padding block.
vector empty ''
vector block16 '{"coins":123456}'

echo "wrote $(ls "$out" | wc -l) files to $out"
