// Builds the ink conformance fixtures: compiles every tests/ink/fixtures/NAME.ink with the pinned
// compiler and plays it with the JS runtime of the same package.
//
//   node fixtures.mjs [--check] [NAME...]
//
// Per fixture it reads the sidecars
//   NAME.choices  the indices to pick, e.g. "0,2,1" (missing: none, the play stops at the first choice)
//   NAME.seed     the random seed (missing: 0)
//   NAME.states   pick counts after which the JS runtime's state is saved, e.g. "0,2"
// and writes
//   NAME.json                     the compiled story, as the compiler's command line writes it
//   NAME.expected.jsonl           the transcript, exactly as `kalvo-ink play --choices ...` must write it
//   NAME.roundtrip.expected.jsonl only when a save and reload after every pick changes the JS play
//   NAME.state.N.json             the JS runtime's state after N picks (N = 0: before the first line)
//   NAME.state.N.expected.jsonl   the JS runtime's transcript when it plays on from that state
// --check writes nothing and exits 1 when a committed file differs from what it would write.
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { compileInk, inkjsVersion, parseChoices, play } from './inkjs.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const fixturesDir = path.resolve(here, '../../tests/ink/fixtures');
const BOM = '\uFEFF';
const lineCap = 5000;

const args = process.argv.slice(2);
const check = args.includes('--check');
const only = args.filter((a) => !a.startsWith('--'));

let stale = 0;
let failed = 0;

function writeOutput(file, content) {
  const old = fs.existsSync(file) ? fs.readFileSync(file, 'utf8') : null;
  if (old === content) return;
  if (check) {
    console.error(`stale: ${path.relative(fixturesDir, file)}`);
    stale++;
    return;
  }
  fs.writeFileSync(file, content);
  console.log(`wrote ${path.relative(fixturesDir, file)}`);
}

function removeOutput(file) {
  if (!fs.existsSync(file)) return;
  if (check) {
    console.error(`stale: ${path.relative(fixturesDir, file)} should not exist`);
    stale++;
    return;
  }
  fs.unlinkSync(file);
  console.log(`removed ${path.relative(fixturesDir, file)}`);
}

function readSidecar(name, ext) {
  const file = path.join(fixturesDir, `${name}.${ext}`);
  return fs.existsSync(file) ? fs.readFileSync(file, 'utf8') : null;
}

function buildFixture(name) {
  const source = fs.readFileSync(path.join(fixturesDir, `${name}.ink`), 'utf8');
  const { json } = compileInk(source, `${name}.ink`);
  writeOutput(path.join(fixturesDir, `${name}.json`), BOM + json);

  const choices = parseChoices(readSidecar(name, 'choices') ?? '');
  const seed = parseChoices(readSidecar(name, 'seed') ?? '0')[0] ?? 0;
  const saveAfter = new Set(parseChoices(readSidecar(name, 'states') ?? ''));
  const states = new Map();
  const savePoint = (story, picks) => {
    if (saveAfter.has(picks)) states.set(picks, story.state.ToJson());
  };

  const plain = play(json, { choices, seed, maxLines: lineCap, onPick: savePoint });
  if (plain.lines.filter((l) => l.startsWith('{"text"')).length >= lineCap) {
    throw new Error(`${name}: more than ${lineCap} lines, does it loop forever?`);
  }
  if (saveAfter.has(0)) {
    const fresh = play(json, { choices: [], seed, maxLines: 0 });
    states.set(0, fresh.story.state.ToJson());
  }
  writeOutput(path.join(fixturesDir, `${name}.expected.jsonl`), plain.lines.join('\n') + '\n');

  const roundtrip = play(json, { choices, seed, roundtrip: true, maxLines: lineCap });
  const roundtripFile = path.join(fixturesDir, `${name}.roundtrip.expected.jsonl`);
  if (roundtrip.lines.join('\n') !== plain.lines.join('\n')) {
    console.warn(`note: ${name} plays differently with a save and reload after every pick`);
    writeOutput(roundtripFile, roundtrip.lines.join('\n') + '\n');
  } else {
    removeOutput(roundtripFile);
  }

  for (const n of saveAfter) {
    if (!states.has(n)) throw new Error(`${name}.states: the play never makes ${n} picks`);
    writeOutput(path.join(fixturesDir, `${name}.state.${n}.json`), states.get(n));
    const resumed = play(json, { choices: choices.slice(n), state: states.get(n), maxLines: lineCap });
    writeOutput(path.join(fixturesDir, `${name}.state.${n}.expected.jsonl`), resumed.lines.join('\n') + '\n');
  }
  for (const file of fs.readdirSync(fixturesDir)) {
    const m = file.match(/^(.*)\.state\.(\d+)\.(json|expected\.jsonl)$/);
    if (m && m[1] === name && !saveAfter.has(Number(m[2]))) removeOutput(path.join(fixturesDir, file));
  }
}

const names = fs.readdirSync(fixturesDir)
  .filter((f) => f.endsWith('.ink'))
  .map((f) => f.slice(0, -4))
  .filter((n) => only.length === 0 || only.includes(n))
  .sort();
if (only.length > 0 && names.length !== only.length) {
  console.error(`unknown fixture among: ${only.join(' ')}`);
  process.exit(2);
}

for (const name of names) {
  try {
    buildFixture(name);
  } catch (e) {
    console.error(`FAILED ${name}: ${e.message}`);
    failed++;
  }
}
console.log(`inkjs ${inkjsVersion}: ${names.length} fixtures, ${failed} failed${check ? `, ${stale} stale` : ''}`);
process.exit(failed > 0 || stale > 0 ? 1 : 0);
