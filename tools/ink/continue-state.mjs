// Loads a saved story state into the JS runtime and plays on from there, writing the same
// transcript as `kalvo-ink play`. Used by the state-interchange test.
//
//   node continue-state.mjs STORY.json STATE.json [--choices 0,2,1]
import fs from 'node:fs';
import { parseChoices, play } from './inkjs.mjs';

const args = process.argv.slice(2);
const usage = 'usage: continue-state.mjs STORY.json STATE.json [--choices 0,2,1]';
let choices = [];
const files = [];
for (let i = 0; i < args.length; i++) {
  if (args[i] === '--choices') {
    if (i + 1 >= args.length) { console.error(usage); process.exit(2); }
    choices = parseChoices(args[++i]);
  } else {
    files.push(args[i]);
  }
}
if (files.length !== 2) {
  console.error(usage);
  process.exit(2);
}
let storyJson;
let state;
try {
  storyJson = fs.readFileSync(files[0], 'utf8');
  state = fs.readFileSync(files[1], 'utf8');
} catch (e) {
  console.error(e.message);
  process.exit(2);
}
const result = play(storyJson, { choices, state });
process.stdout.write(result.lines.join('\n') + '\n');
process.exit(result.status);
