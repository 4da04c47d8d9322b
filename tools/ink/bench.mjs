// The ink benchmark measurements with the JS runtime, the peer of bench/ink_runtime.cpp.
//
//   node bench.mjs STORY.json [--lines N] [--loads N] [--roundtrips N]   prints one JSON object
//   node bench.mjs STORY.json --memory                                   one load and one play-through
//
// Picks are deterministic: the k-th choice point of a play takes index k % (number of choices).
// When the story ends it restarts from the beginning.
import fs from 'node:fs';
import { newStory } from './inkjs.mjs';

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(name);
  return i >= 0 && i + 1 < args.length ? Number(args[i + 1]) : fallback;
};
const valued = new Set(['--lines', '--loads', '--roundtrips']);
const file = args.find((a, i) => !a.startsWith('--') && !(i > 0 && valued.has(args[i - 1])));
if (!file) {
  console.error('usage: bench.mjs STORY.json [--lines N] [--loads N] [--roundtrips N] [--memory]');
  process.exit(2);
}
const json = fs.readFileSync(file, 'utf8');
const now = () => Number(process.hrtime.bigint()) / 1e6;

// Plays `lines` lines, restarting at the end; returns the number of lines actually played.
function playLines(story, lines, stopAtEnd = false) {
  let played = 0;
  let picks = 0;
  while (played < lines) {
    while (story.canContinue && played < lines) {
      story.Continue();
      story.currentTags;
      played++;
    }
    if (played >= lines) break;
    const choices = story.currentChoices;
    if (choices.length > 0) {
      story.ChooseChoiceIndex(picks++ % choices.length);
    } else {
      if (stopAtEnd) break;
      story.ResetState();
      story.state.storySeed = 0;
      picks = 0;
    }
  }
  return played;
}

const maxRssMiB = () => process.resourceUsage().maxRSS / 1024;

if (args.includes('--memory')) {
  const story = newStory(json);
  const lines = playLines(story, Number.MAX_SAFE_INTEGER, true);
  console.log(JSON.stringify({ lines, max_rss_mib: maxRssMiB() }));
  process.exit(0);
}

const linesToPlay = option('--lines', 200000);
const loads = option('--loads', 20);
const roundtrips = option('--roundtrips', 200);

// The first load in this fresh process, then the average of later ones.
let start = now();
let story = newStory(json);
const firstLoadMs = now() - start;
start = now();
for (let i = 0; i < loads; i++) story = newStory(json);
const loadMs = (now() - start) / loads;

story.state.storySeed = 0;
playLines(story, 2000);  // warm up
start = now();
const played = playLines(story, linesToPlay);
const linesPerSecond = played / ((now() - start) / 1000);

// A state from the middle of a play, saved and loaded again.
story.ResetState();
story.state.storySeed = 0;
playLines(story, 5000);
let stateBytes = 0;
for (let i = 0; i < 20; i++) story.state.LoadJson(story.state.ToJson());
start = now();
for (let i = 0; i < roundtrips; i++) {
  const saved = story.state.ToJson();
  stateBytes = saved.length;
  story.state.LoadJson(saved);
}
const roundtripMs = (now() - start) / roundtrips;

console.log(JSON.stringify({
  runtime: 'inkjs', node: process.version,
  first_load_ms: firstLoadMs, load_ms: loadMs, lines_per_s: linesPerSecond,
  roundtrip_ms: roundtripMs, state_bytes: stateBytes,
}));
