// Generates the benchmark stories and compiles them with the pinned ink compiler.
//
//   node gen-large-story.mjs [--shape large|episode] [--out DIR]
//
// large:   a long branching story (more than 20,000 lines of content, about 2.5 MB of JSON) with
//          tags, variables, conditions and choices on every page.
// episode: a story the size of one game episode with the logic real scripts use: commands and
//          persons with emotions, tunnels, functions, threads, lists and alternatives.
// Both are the same every time (a fixed pseudo-random sequence) and play to an end whatever is
// picked, so a benchmark can restart them forever.
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { compileInk } from './inkjs.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));

function random(seed) {
  let a = seed >>> 0;
  return () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

const persons = ['hero', 'max', 'lena', 'tony', 'rosa', 'kai', 'officer', 'mechanic'];
const emotions = ['normal', 'smile', 'serious', 'anger', 'laugh', 'sadness', 'surprise', 'smirk', 'flirt', 'fear'];
const words = ('engine street night race light fast car road turn corner garage money crew friend ' +
  'rival police city rain neon tyre smoke wheel dream risk trust plan win lose home heart fire chrome ' +
  'bridge tunnel highway signal radio midnight dawn promise secret deal score danger speed').split(' ');

function sentence(rnd, min = 2, max = 6) {
  const n = min + Math.floor(rnd() * (max - min + 1));
  const out = [];
  for (let i = 0; i < n; i++) out.push(words[Math.floor(rnd() * words.length)]);
  const text = out.join(' ');
  return text[0].toUpperCase() + text.slice(1) + (rnd() < 0.2 ? '?' : rnd() < 0.3 ? '!' : '.');
}

const pick = (rnd, list) => list[Math.floor(rnd() * list.length)];

function speakerLine(rnd) {
  const who = pick(rnd, persons);
  return `${who}: ${sentence(rnd)} #${who} #${pick(rnd, emotions)}`;
}

function largeStory() {
  const rnd = random(20251223);
  const chapters = 30;
  const scenes = 24;
  const out = [];
  let lines = 0;
  out.push('VAR reputation = 0', 'VAR coins = 100', 'VAR storyname = "Large"');
  for (const p of persons) out.push(`VAR trust_${p} = 0`);
  out.push('LIST Parts = wheels, exhaust, spoiler, nitro, lights', 'VAR owned = ()', '-> ch1_s1', '');
  for (let c = 1; c <= chapters; c++) {
    for (let s = 1; s <= scenes; s++) {
      const next = s < scenes ? `ch${c}_s${s + 1}` : c < chapters ? `ch${c + 1}_s1` : 'finale';
      out.push(`=== ch${c}_s${s} ===`);
      out.push(`> loadscene scene_${c}_${s} #fade`);
      lines++;
      const blocks = 1;
      for (let b = 0; b < blocks; b++) {
        for (let l = 0; l < 22; l++) {
          const roll = rnd();
          if (roll < 0.07) {
            const p = pick(rnd, persons);
            out.push(`{trust_${p} > ${Math.floor(rnd() * 4)}: ${p}: ${sentence(rnd)} #${p} #smile|${p}: ${sentence(rnd)} #${p} #serious}`);
          } else if (roll < 0.11) {
            out.push(`The meter reads {coins} coins and {reputation} respect. #narrator`);
          } else if (roll < 0.14) {
            out.push(`{owned ? ${pick(rnd, ['wheels', 'exhaust', 'spoiler', 'nitro', 'lights'])}: ${sentence(rnd)}|${sentence(rnd)}} #narrator`);
          } else {
            out.push(speakerLine(rnd));
          }
          lines++;
        }
        const options = 2 + Math.floor(rnd() * 2);
        for (let o = 0; o < options; o++) {
          const p = pick(rnd, persons);
          const tag = o === 0 && rnd() < 0.3 ? ` #prem:${10 * (1 + Math.floor(rnd() * 5))}` : '';
          const cond = o === 2 ? `{coins > ${Math.floor(rnd() * 120)}} ` : '';
          out.push(`* ${cond}[${sentence(rnd, 3, 6)}${tag}]`);
          out.push(`  ~ trust_${p} += ${1 + Math.floor(rnd() * 2)}`);
          if (rnd() < 0.5) out.push(`  ~ reputation += ${Math.floor(rnd() * 3) - 1}`);
          if (rnd() < 0.3) out.push(`  ~ coins -= ${5 * (1 + Math.floor(rnd() * 4))}`);
          if (rnd() < 0.2) out.push(`  ~ owned += ${pick(rnd, ['wheels', 'exhaust', 'spoiler', 'nitro', 'lights'])}`);
          const said = 1 + Math.floor(rnd() * 3);
          for (let k = 0; k < said; k++) {
            out.push(`  ${speakerLine(rnd)}`);
            lines++;
          }
        }
        out.push(`- ${sentence(rnd)} #narrator`);
        lines++;
      }
      out.push(`{reputation > ${Math.floor(rnd() * 6)}: -> ${next}}`);
      out.push(`${sentence(rnd)} #narrator`);
      out.push(`-> ${next}`, '');
      lines++;
    }
  }
  out.push('=== finale ===', '> episodeend 1 #title:The end', 'The final light turns green. #narrator', '-> END', '');
  return { source: out.join('\n'), lines };
}

function episodeStory() {
  const rnd = random(7);
  const scenes = 60;
  const out = [];
  let lines = 0;
  out.push(
    'VAR reputation = 0', 'VAR coins = 50', 'VAR storyname = "Night Run"', 'VAR met = ()',
    'LIST People = max, lena, tony, rosa',
    'LIST Outfit = (jeans), jacket, dress, suit',
    'CONST PREMIUM = 25',
    '-> scene_1', '',
    '=== function mood(score) ===',
    '{ score:', '- 0: ~ return "normal"', '}',
    '{', '- score > 4: ~ return "laugh"', '- score > 1: ~ return "smile"', '- score < -1: ~ return "anger"', '}',
    '~ return "serious"', '',
    '=== function pay(ref purse, amount) ===',
    '{ purse >= amount:', '  ~ purse -= amount', '  ~ return true', '}', '~ return false', '',
    '=== greet(who) ===',
    '~ met += who',
    '{who}: {~Hey.|Yo.|Look who is here.|Finally!} #{who} #{mood(reputation)}',
    '{LIST_COUNT(met) > 2: hero: Everyone is here tonight. #hero #smirk}',
    '->->', '',
    '=== side_talk(-> back) ===',
    '* [Ask about the crew]', '  hero: Where is the crew? #hero #serious', '  -> back',
    '+ [Check the car]', '  hero: {&Looks fine.|Needs oil.|Tyres are worn.} #hero #normal', '  -> back', '');
  for (let s = 1; s <= scenes; s++) {
    const next = s < scenes ? `scene_${s + 1}` : 'ending';
    const person = pick(rnd, ['max', 'lena', 'tony', 'rosa']);
    out.push(`=== scene_${s} ===`, `> loadscene scene_${s}`, `> audiomusic track_${1 + (s % 5)} #loop`);
    out.push(`-> greet(${person}) ->`);
    lines += 3;
    for (let l = 0; l < 12; l++) {
      const roll = rnd();
      if (roll < 0.15) out.push(`{stopping:`, `- ${sentence(rnd)} #narrator`, `- ${sentence(rnd)} #narrator`, `}`);
      else if (roll < 0.25) out.push(`${person}: ${sentence(rnd)} #${person} #{mood(reputation)}`);
      else if (roll < 0.32) out.push(`hero: {reputation >= 0: ${sentence(rnd)}|${sentence(rnd)}} #hero #{reputation >= 0: smile|regret}`);
      else if (roll < 0.36) out.push(`> timeline cut_${s}_${l} #wide`);
      else out.push(speakerLine(rnd));
      lines++;
    }
    out.push(`<- side_talk(-> scene_${s}.after)`);
    out.push(`* [${sentence(rnd, 3, 5)} #prem:{PREMIUM}]`,
      `  { pay(coins, PREMIUM):`, `    ~ reputation += 2`, `    hero: ${sentence(rnd)} #hero #flirt`,
      `  - else:`, `    hero: Not enough coins. #hero #sadness`, `  }`);
    out.push(`* [${sentence(rnd, 3, 5)}]`, `  ~ reputation++`, `  ${person}: ${sentence(rnd)} #${person} #laugh`);
    out.push(`* [${sentence(rnd, 3, 5)}]`, `  ~ reputation--`, `  ${person}: ${sentence(rnd)} #${person} #anger`);
    out.push(`- (after) ~ coins += ${5 + Math.floor(rnd() * 10)}`);
    out.push(`> checkpoint scene_${s}`, `-> ${next}`, '');
    lines += 4;
  }
  out.push('=== ending ===', '~ temp people = LIST_COUNT(met)',
    'You met {people} people, ending with {reputation} respect. #narrator',
    '> episodeend 1 #title:End of episode', '-> END', '');
  return { source: out.join('\n'), lines };
}

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(name);
  return i >= 0 && i + 1 < args.length ? args[i + 1] : fallback;
};
const shape = option('--shape', 'large');
const outDir = path.resolve(option('--out', path.join(here, '../../bench/data')));
const generators = { large: [largeStory, 'large_story'], episode: [episodeStory, 'episode_story'] };
if (!generators[shape]) {
  console.error('usage: gen-large-story.mjs [--shape large|episode] [--out DIR]');
  process.exit(2);
}
const [generate, baseName] = generators[shape];
const { source, lines } = generate();
const { json } = compileInk(source, `${baseName}.ink`);
fs.mkdirSync(outDir, { recursive: true });
fs.writeFileSync(path.join(outDir, `${baseName}.json`), '\uFEFF' + json);
console.log(`${baseName}: ${lines} content lines, ${source.split('\n').length} source lines, ` +
  `${(Buffer.byteLength(json) / 1e6).toFixed(2)} MB of JSON -> ${path.join(outDir, baseName + '.json')}`);
