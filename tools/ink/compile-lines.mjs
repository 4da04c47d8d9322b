// Compiles one ink source with the pinned compiler and writes, beside the compiled story, where
// each piece of its content was written: {"files": [...], "lines": {"<content path>": [file, line]}}.
// The compiled story format has no room for source lines; the compiler's runtime tree has them.
// Usage: node compile-lines.mjs IN.ink OUT.json OUT.lines.json
// Exit status: 0 compiled, 1 the compiler refused the source (its errors on stderr), 2 usage.
import fs from 'node:fs';
import path from 'node:path';
import { compileInk } from './inkjs.mjs';

const [input, outJson, outLines] = process.argv.slice(2);
if (!input || !outJson || !outLines) {
  console.error('usage: node compile-lines.mjs IN.ink OUT.json OUT.lines.json');
  process.exit(2);
}
let compiled;
try {
  compiled = compileInk(fs.readFileSync(input, 'utf8'), input, path.dirname(input));
} catch (e) {
  console.error(e.message);
  process.exit(1);
}
for (const w of compiled.warnings) console.error(`${input}: ${w}`);

const files = [];
const fileIndex = new Map();
// The main file keeps the name it was given; an INCLUDE is named as the compiler found it, beside it.
const nameOf = (file) => (file === input || path.isAbsolute(file) ? file : path.join(path.dirname(input), file));
const lines = {};
const visit = (object) => {
  const meta = object.debugMetadata;
  if (meta && meta.fileName) {
    const name = nameOf(meta.fileName);
    if (!fileIndex.has(name)) {
      fileIndex.set(name, files.length);
      files.push(name);
    }
    lines[object.path.toString()] = [fileIndex.get(name), meta.startLineNumber];
  }
  if (!object.content) return;
  for (const child of object.content) visit(child);
  const named = object.namedOnlyContent;
  if (named) for (const child of named.values()) visit(child);
};
visit(compiled.story.mainContentContainer);
fs.writeFileSync(outJson, compiled.json + '\n');
fs.writeFileSync(outLines, JSON.stringify({ files, lines }) + '\n');
