// Compiles the demo story's ink sources (one per language) with the pinned inkjs compiler and
// writes the compiled texts and the story data asset "story/ink".
// Usage: node build-story.mjs CONTENT_DIR
import fs from 'node:fs';
import path from 'node:path';
// The one pinned compiler of the project, shared with the ink runtime's fixtures.
import { compileInk } from '../ink/inkjs.mjs';

const STORY_ID = 'redline';
const VERSION = '1.0';
const LANGUAGES = ['en', 'ru'];

function compile(source, fileName) {
  const { json, warnings } = compileInk(source, fileName);
  for (const w of warnings) console.error(`${fileName}: ${w}`);
  return json;
}

// "--compile IN.ink... OUTDIR" compiles single files (the linter's fixtures) next to nothing else.
if (process.argv[2] === '--compile') {
  const files = process.argv.slice(3, -1);
  const outDir = process.argv[process.argv.length - 1];
  for (const file of files) {
    const json = compile(fs.readFileSync(file, 'utf8'), path.basename(file));
    fs.writeFileSync(path.join(outDir, path.basename(file, '.ink') + '.json'), json + '\n');
  }
  console.log(`build-story: compiled ${files.length} file(s)`);
  process.exit(0);
}
const content = process.argv[2];
if (!content) {
  console.error('usage: node build-story.mjs CONTENT_DIR | --compile IN.ink... OUTDIR');
  process.exit(2);
}
const hash = (text) => ({ _str: text });
const localizations = [];
for (const lang of LANGUAGES) {
  const src = path.join(content, 'Story', `${STORY_ID}.${lang}.ink`);
  const json = compile(fs.readFileSync(src, 'utf8'), path.relative(content, src));
  const rel = `Catalog/story/${STORY_ID}.${lang}.json`;
  fs.mkdirSync(path.dirname(path.join(content, rel)), { recursive: true });
  fs.writeFileSync(path.join(content, rel), json + '\n');
  localizations.push({ lang: hash(lang), textJson: rel });
}
const asset = {
  _hash: hash('story-ink'),
  _storyID: STORY_ID,
  _versions: [{ version: hash(VERSION), storyLocalizations: localizations }],
  _defaultProfile: 'Catalog/story/default-profile.json',
};
fs.writeFileSync(path.join(content, 'Catalog/story/ink.json'), JSON.stringify(asset, null, 1) + '\n');
console.log(`build-story: ${LANGUAGES.length} languages of '${STORY_ID}' v${VERSION}`);
