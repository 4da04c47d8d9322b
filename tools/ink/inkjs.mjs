// The pinned JS ink compiler and runtime, and the transcript format kalvo-ink writes, so the
// fixture builder, the state bridge and the benchmark all play stories the same way.
import fs from 'node:fs';
import { createRequire } from 'node:module';

const require = createRequire(import.meta.url);
// The CommonJS modules share one copy of the engine classes (the bundles each carry their own).
const { Compiler } = require('inkjs/compiler/Compiler');
const { CompilerOptions } = require('inkjs/compiler/CompilerOptions');
const { PosixFileHandler } = require('inkjs/compiler/FileHandler/PosixFileHandler');
const { Story } = require('inkjs/engine/Story');
const { SimpleJson } = require('inkjs/engine/SimpleJson');
const { JsonSerialisation } = require('inkjs/engine/JsonSerialisation');

export const inkjsVersion = JSON.parse(
  fs.readFileSync(new URL('./node_modules/inkjs/package.json', import.meta.url), 'utf8')).version;

// Compiles ink source; throws with every compiler error. Returns { json, warnings, story }, the
// story being the compiled runtime tree. With rootDir, INCLUDEs are read relative to it and every
// piece of content knows the file and line it came from (its debugMetadata).
export function compileInk(source, fileName, rootDir = null) {
  const errors = [];
  const warnings = [];
  const report = (message, type) => {
    // ErrorType: 0 author, 1 warning, 2 error
    if (type === 2) errors.push(message);
    else warnings.push(message);
  };
  const options = rootDir === null
    ? new CompilerOptions(null, [], false, report)
    : new CompilerOptions(fileName, [], false, report, new PosixFileHandler(rootDir));
  let story = null;
  try {
    story = new Compiler(source, options).Compile();
  } catch (e) {
    if (errors.length === 0) throw e;
  }
  if (errors.length > 0 || !story) {
    throw new Error(`${fileName}: compile failed:\n  ${errors.join('\n  ')}`);
  }
  return { json: story.ToJson(), warnings, story };
}

// A fresh story as kalvo-ink sets it up: fallbacks for unbound externals, errors collected.
export function newStory(storyJson) {
  const story = new Story(storyJson.replace(/^\uFEFF/, ''));
  story.allowExternalFunctionFallbacks = true;
  story.kalvoIssues = [];
  story.onError = (message, type) => {
    story.kalvoIssues.push({ [type === 1 ? 'warning' : 'error']: message });
  };
  return story;
}

// Every global variable, each value as the state JSON writes it, as raw JSON text.
export function variablesJson(story) {
  const writer = new SimpleJson.Writer();
  writer.WriteObjectStart();
  for (const [name, value] of story.state.variablesState._globalVariables) {
    writer.WritePropertyStart(name);
    JsonSerialisation.WriteRuntimeObject(writer, value);
    writer.WritePropertyEnd();
  }
  writer.WriteObjectEnd();
  return writer.toString();
}

function tagsOf(tags) {
  return tags ? [...tags] : [];
}

// Plays like `kalvo-ink play`: returns the transcript as an array of JSON texts (one per line).
// options: { choices: [int], roundtrip: bool, maxLines: int, seed: int, state: string|null,
//            onPick: (story, pickCount) => void }
export function play(storyJson, options = {}) {
  const { choices = [], roundtrip = false, maxLines = -1, seed = 0, state = null, onPick = null } = options;
  const out = [];
  let story = newStory(storyJson);
  if (state !== null) {
    story.state.LoadJson(state.replace(/^\uFEFF/, ''));
  } else {
    story.state.storySeed = seed;
    story.state.previousRandom = 0;
  }
  let lines = 0;
  let picks = 0;
  // Reports what the last call collected; true when it was an error, which ends the play.
  const flushIssues = () => {
    const issues = story.kalvoIssues;
    story.kalvoIssues = [];
    let failed = false;
    for (const issue of issues) {
      out.push(JSON.stringify(issue));
      if ('error' in issue) failed = true;
    }
    return failed;
  };
  for (;;) {
    while (story.canContinue) {
      if (maxLines >= 0 && lines >= maxLines) return { lines: out, status: 0, story };
      let text;
      try {
        text = story.Continue();
      } catch (e) {
        // Faults the runtime throws rather than reports (such as a missing external binding).
        flushIssues();
        out.push(JSON.stringify({ error: e.message }));
        return { lines: out, status: 1, story };
      }
      out.push(JSON.stringify({ text, tags: tagsOf(story.currentTags) }));
      lines++;
      if (flushIssues()) return { lines: out, status: 1, story };
    }
    const current = story.currentChoices;
    if (current.length === 0) break;
    out.push(JSON.stringify({ choices: current.map((c) => ({ text: c.text, tags: tagsOf(c.tags) })) }));
    if (picks >= choices.length) break;
    const index = choices[picks++];
    out.push(JSON.stringify({ pick: index }));
    if (index < 0 || index >= current.length) {
      out.push(JSON.stringify({ error: `choice index ${index} is out of range (${current.length} choices)` }));
      return { lines: out, status: 1, story };
    }
    story.ChooseChoiceIndex(index);
    if (flushIssues()) return { lines: out, status: 1, story };
    if (onPick) onPick(story, picks);
    if (roundtrip) {
      const saved = story.state.ToJson();
      story = newStory(storyJson);
      story.state.LoadJson(saved);
    }
  }
  out.push(`{"variables":${variablesJson(story)}}`);
  out.push(JSON.stringify({ end: true }));
  return { lines: out, status: 0, story };
}

export function parseChoices(text) {
  const trimmed = text.trim();
  if (trimmed === '') return [];
  return trimmed.split(/[\s,]+/).filter((s) => s !== '').map((s) => {
    const n = Number.parseInt(s, 10);
    if (!Number.isInteger(n) || String(n) !== s) throw new Error(`bad choice index '${s}'`);
    return n;
  });
}
