// Highlighting from the editor grammars themselves (the TextMate grammars
// of editors/vscode, read at build time), so that the page colours each
// word as the editors do and no word list is written a third time. Only
// what those grammars use is read: match and begin/end rules, captures,
// includes of the repository or of another grammar, and injections.
import { StreamLanguage } from '@codemirror/language';

// The highlighting tag of a grammar scope: the first prefix that names one.
const scopeTags = [
  ['invalid', 'invalid'],
  ['comment', 'comment'],
  ['string.unquoted', 'string.special'],
  ['string', 'string'],
  ['constant.numeric', 'number'],
  ['keyword.operator', 'operator'],
  ['keyword.control', 'controlKeyword'],
  ['keyword', 'keyword'],
  ['support.function', 'variableName.standard'],
  ['entity.name.label', 'labelName'],
  ['entity.name.function', 'variableName.definition'],
  ['variable.parameter', 'variableName.special'],
  ['punctuation', 'punctuation'],
];

function tagOf(scope) {
  if (!scope) return null;
  for (const [prefix, tag] of scopeTags) {
    if (scope === prefix || scope.startsWith(prefix + '.')) return tag;
  }
  return null;
}

// Oniguruma's "(?i)" at the start of a pattern is JavaScript's flag i.
function compile(pattern) {
  let flags = 'dg';
  if (pattern.startsWith('(?i)')) {
    pattern = pattern.slice(4);
    flags += 'i';
  }
  return new RegExp(pattern, flags);
}

// A grammar's rules, compiled once, with includes resolved on use.
class Grammar {
  constructor(json, others) {
    this.json = json;
    this.others = others;
    this.compiled = new Map();
    this.injections = Object.entries(json.injections || {}).map(([selector, rule]) => ({
      scopes: selector.split(',').map((scope) => scope.trim()),
      rule,
    }));
  }

  regex(rule, key) {
    let byKey = this.compiled.get(rule);
    if (!byKey) this.compiled.set(rule, (byKey = {}));
    return (byKey[key] ??= compile(rule[key]));
  }

  // The match and begin rules of a list of patterns, includes flattened.
  flatten(patterns, into = [], seen = new Set()) {
    for (const pattern of patterns || []) {
      if (pattern.include) {
        const target = this.resolve(pattern.include);
        if (target && !seen.has(target)) {
          seen.add(target);
          if (target.match || target.begin) into.push({ grammar: target.grammar, rule: target });
          else target.grammar.flatten(target.patterns, into, seen);
        }
      } else if (pattern.match || pattern.begin) {
        into.push({ grammar: this, rule: pattern });
      } else {
        this.flatten(pattern.patterns, into, seen);
      }
    }
    return into;
  }

  resolve(include) {
    if (include.startsWith('#')) {
      const rule = this.json.repository[include.slice(1)];
      return rule && Object.assign(rule, { grammar: this });
    }
    const grammar = include === '$self' ? this : this.others[include];
    return grammar && { grammar, patterns: grammar.json.patterns };
  }
}

function scopeStyle(names) {
  for (let index = names.length - 1; index >= 0; index--) {
    const tag = tagOf(names[index]);
    if (tag) return tag;
  }
  return null;
}

// Splits one line into [end, style] runs; the stack of open begin/end rules
// carries over to the next line.
function tokenizeLine(root, text, stack) {
  const runs = [];
  const scopes = () => stack.map((open) => open.rule.name || open.rule.contentName);
  const emit = (end, style) => {
    if (end <= (runs.length ? runs[runs.length - 1][0] : 0)) return;
    runs.push([end, style]);
  };
  const emitMatch = (match, name, captures) => {
    const base = [...scopes(), name];
    let at = match.index;
    const groups = Object.keys(captures || {})
      .map(Number)
      .filter((group) => match.indices[group])
      .sort((a, b) => match.indices[a][0] - match.indices[b][0]);
    for (const group of groups) {
      const [from, to] = match.indices[group];
      if (from < at) continue;
      emit(from, scopeStyle(base));
      emit(to, scopeStyle([...base, captures[group].name]));
      at = to;
    }
    emit(match.index + match[0].length, scopeStyle(base));
  };

  let pos = 0;
  for (let guard = 0; pos <= text.length && guard < 1000; guard++) {
    const open = stack[stack.length - 1];
    const grammar = open ? open.grammar : root;
    let candidates = open ? grammar.flatten(open.rule.patterns) : root.flatten(root.json.patterns);
    if (open) {
      for (const injection of root.injections) {
        if (injection.scopes.includes(open.rule.name)) {
          candidates = [...root.flatten(injection.rule.patterns), ...candidates];
        }
      }
    }
    let best = null;
    if (open) {
      const end = grammar.regex(open.rule, 'end');
      end.lastIndex = pos;
      const match = end.exec(text);
      if (match) best = { match, end: true };
    }
    for (const candidate of candidates) {
      const regex = candidate.grammar.regex(candidate.rule, candidate.rule.match ? 'match' : 'begin');
      regex.lastIndex = pos;
      const match = regex.exec(text);
      if (match && (!best || match.index < best.match.index)) best = { match, candidate };
    }
    if (!best) break;
    const { match } = best;
    emit(match.index, scopeStyle(scopes()));
    const length = match[0].length;
    if (best.end) {
      emitMatch(match, undefined, open.rule.endCaptures || open.rule.captures);
      stack.pop();
    } else if (best.candidate.rule.match) {
      emitMatch(match, best.candidate.rule.name, best.candidate.rule.captures);
    } else {
      const rule = best.candidate.rule;
      emitMatch(match, rule.name, rule.beginCaptures || rule.captures);
      stack.push({ grammar: best.candidate.grammar, rule });
    }
    if (length === 0) {
      if (best.candidate && best.candidate.rule.begin) {
        pos = match.index;
        continue;
      }
      if (match.index >= text.length) break;
      pos = match.index + 1;
      emit(pos, scopeStyle(scopes()));
    } else {
      pos = match.index + length;
    }
  }
  emit(text.length, scopeStyle(scopes()));
  return runs;
}

// A CodeMirror language for each grammar, by scope name ("source.kirn").
export function textmateLanguages(grammarsByScope) {
  const grammars = {};
  for (const [scope, json] of Object.entries(grammarsByScope)) {
    grammars[scope] = new Grammar(json, grammars);
  }
  const languages = {};
  for (const [scope, grammar] of Object.entries(grammars)) {
    languages[scope] = StreamLanguage.define({
      name: grammar.json.name,
      startState: () => ({ stack: [], runs: [], run: 0 }),
      copyState: (state) => ({ stack: [...state.stack], runs: state.runs, run: state.run }),
      token(stream, state) {
        if (stream.sol()) {
          state.runs = tokenizeLine(grammar, stream.string, state.stack);
          state.run = 0;
        }
        while (state.run < state.runs.length && state.runs[state.run][0] <= stream.pos) {
          state.run++;
        }
        if (state.run >= state.runs.length) {
          stream.skipToEnd();
          return null;
        }
        const [end, style] = state.runs[state.run];
        stream.pos = end;
        return style;
      },
      blankLine(state) {
        tokenizeLine(grammar, '', state.stack);
      },
      languageData: { commentTokens: { line: "'" } },
    });
  }
  return languages;
}

