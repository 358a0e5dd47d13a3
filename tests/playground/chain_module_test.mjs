// chain.mjs against the native programs: for the examples and a few end-to-end
// cases, translate() must give what mkbas writes, byte for byte, the map must
// answer as mkbas --where does, and importProgram() must give what bas2p
// writes. Each case runs the native program in a scratch folder first.
//
// Environment: CHAIN_MODULE (chain.mjs), MKBAS, BAS2P, SOURCE_DIR (the repository).
import assert from "node:assert/strict";
import { execFileSync, spawnSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { after, before, describe, test } from "node:test";

const { CHAIN_MODULE, MKBAS, BAS2P, SOURCE_DIR } = process.env;
let chain;
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), "chain-module-"));
before(async () => {
  chain = await (await import(CHAIN_MODULE)).default();
});
after(() => fs.rmSync(scratch, { recursive: true, force: true }));

// A folder of its own holding the files ({name: Buffer}).
let folders = 0;
function folderWith(files) {
  const folder = path.join(scratch, String(++folders));
  fs.mkdirSync(folder);
  for (const [name, bytes] of Object.entries(files)) {
    fs.mkdirSync(path.dirname(path.join(folder, name)), { recursive: true });
    fs.writeFileSync(path.join(folder, name), bytes);
  }
  return folder;
}

function run(program, args, folder) {
  const ran = spawnSync(program, args, { cwd: folder });
  return { status: ran.status, stderr: ran.stderr.toString("latin1"), stdout: ran.stdout };
}

// The files a run left besides its inputs, its build record aside.
function written(folder, inputs) {
  const names = fs.readdirSync(folder).filter((name) => !(name in inputs) && !name.endsWith(".mkbas-build"));
  return Object.fromEntries(names.sort().map((name) => [name, fs.readFileSync(path.join(folder, name))]));
}

// translate()'s options as mkbas's words, as its README lists them.
function mkbasWords(options) {
  const words = [];
  for (const [key, value] of Object.entries(options)) {
    if (key === "crunch" || key === "tokenize") words.push(`--${key}`);
    else if (key === "number" || key === "output") words.push(`--${key}=${value}`);
    else if (key === "warnings") words.push(...value.map((warning) => `-W${warning}`));
    else throw new Error(`no word for ${key}`);
  }
  return words;
}

const asBytes = (files) => Object.fromEntries(Object.entries(files).map(([name, bytes]) => [name, new Uint8Array(bytes)]));
const latin1 = (text) => Buffer.from(text, "latin1");

// Native mkbas and translate() on the same files; the module's answer.
function translatesAsMkbas(files, main, options = {}) {
  const folder = folderWith(files);
  const native = run(MKBAS, [...mkbasWords(options), main], folder);
  const result = chain.translate({ files: asBytes(files), main, options, outputBytes: true });
  assert.equal(result.messages, native.stderr, "standard error");
  assert.equal(result.status, native.status, "exit status");
  const made = written(folder, files);
  assert.deepEqual(Object.keys(result.bytes).sort(), Object.keys(made), "files written");
  for (const [name, bytes] of Object.entries(made)) {
    assert.ok(Buffer.from(result.bytes[name]).equals(bytes), `${name} byte for byte`);
  }
  return { folder, result };
}

// Every line's entry in the module's map, as mkbas --where prints it.
function mapAnswersAsWhere(folder, mkbasArgs, result) {
  assert.ok(result.map.length > 0);
  for (const entry of result.map) {
    const where = run(MKBAS, [`--where=${entry.basic}`, ...mkbasArgs], folder);
    assert.equal(where.status, 0, where.stderr);
    const shown = `${entry.file}:${entry.line}\n` + entry.notes.map((note) => note.printed + "\n").join("");
    assert.equal(shown, where.stdout.toString("latin1"), `BASIC line ${entry.basic}`);
  }
}

function filesOf(folder, dos = false) {
  return Object.fromEntries(fs.readdirSync(folder).filter((name) => name !== "expected.txt").map((name) => {
    const bytes = fs.readFileSync(path.join(folder, name));
    // A case's NAME.dos is NAME with CR LF line ends and the end-of-file byte.
    if (dos && name.endsWith(".dos")) {
      return [name.slice(0, -4), latin1(bytes.toString("latin1").replace(/\n/g, "\r\n") + "\x1a")];
    }
    return [name, bytes];
  }));
}

const mainOf = (files) => Object.keys(files).find((name) => /\.M$/.test(name)) ?? Object.keys(files).find((name) => /\.P$/.test(name));

describe("the examples translate as mkbas translates them", () => {
  const examples = path.join(SOURCE_DIR, "examples");
  for (const example of fs.readdirSync(examples).filter((name) => fs.statSync(path.join(examples, name)).isDirectory())) {
    const files = filesOf(path.join(examples, example));
    const main = mainOf(files);
    for (const options of [{}, { crunch: true }, { tokenize: true, number: "100,10" }]) {
      test(`${example} ${mkbasWords(options).join(" ")}`, () => {
        const { folder, result } = translatesAsMkbas(files, main, options);
        assert.equal(result.status, 0);
        assert.equal(result.outputs[result.program] instanceof Uint8Array, options.tokenize === true);
        mapAnswersAsWhere(folder, [main], result);
      });
    }
  }
});

describe("end-to-end cases translate as mkbas translates them", () => {
  const cases = [
    ["kirn/source_bytes_of_every_value", {}],
    ["kirn/when_across_include", {}],
    ["kirn/map_of_includes_joins_and_generated_lines", {}],
    ["kirn/structure_errors", {}],
    ["kirn/include_missing", {}],
    ["kirn/crunch_with_numbers_by_ten", { crunch: true, number: "10,10" }],
    ["kirn/warnings_made_errors", { warnings: ["error"] }],
    ["wode/errors_name_the_line_and_the_expansions", {}],
    ["wode/warning_notes_the_calls_that_expanded_it", {}],
    ["wode/map_names_each_line_source_and_calls", {}],
    ["wode/source_bytes_of_every_value", {}],
  ];
  for (const [name, options] of cases) {
    test(name, () => {
      const files = filesOf(path.join(SOURCE_DIR, "tests/e2e", name, "in"), true);
      const main = mainOf(files);
      const { folder, result } = translatesAsMkbas(files, main, options);
      if (result.status === 0) mapAnswersAsWhere(folder, [main], result);
    });
  }
});

describe("diagnostics", () => {
  test("a mistake in an include is shown at its line, with a note at the block it breaks", () => {
    const files = { "MAIN.P": latin1("prog\r\nrepeat\r\n+PARTS\r\nuntil x\r\npend\r\n"), "PARTS.INC": latin1("PRINT 2\r\nendw\r\n") };
    const { result } = translatesAsMkbas(files, "MAIN.P");
    assert.equal(result.status, 1);
    const [record] = result.diagnostics;
    assert.equal(record.id, "wrong-innermost-block");
    assert.equal(record.severity, "error");
    assert.deepEqual([record.file, record.line], ["PARTS.INC", 2]);
    assert.deepEqual(record.notes.map((note) => [note.file, note.line, note.message]), [["MAIN.P", 2, "the 'repeat' opens here"]]);
  });

  test("a mistake in a macro body is shown in the library, with a note at the call", () => {
    const files = filesOf(path.join(SOURCE_DIR, "tests/e2e/wode/errors_name_the_line_and_the_expansions/in"));
    const { result } = translatesAsMkbas(files, "MAIN.M");
    const inLibrary = result.diagnostics.find((record) => record.file === "LIB.ML");
    assert.ok(inLibrary, JSON.stringify(result.diagnostics));
    assert.ok(inLibrary.notes.some((note) => note.file === "MAIN.M"));
  });
});

describe("a runtime error is reported as mkbas --run reports it", () => {
  // Native mkbas --run on the files; then runtimeError() given the error the
  // interpreter printed last ("TEXT in N") must give the same standard error,
  // status and record.
  function reportsAsMkbasRun(files, main, options = {}, folder = folderWith(files)) {
    const native = run(MKBAS, ["--run", ...mkbasWords(options), main], folder);
    assert.equal(native.status, 3, native.stderr);
    // pcbasic ends its report with a no-break space (UTF-8).
    const report = native.stdout.toString("latin1").split(/\r?\n/).filter(Boolean).at(-1).replace(/\xc2\xa0$/, "");
    const [, message, line] = /^(.+) in (\d+)$/.exec(report);
    const result = chain.runtimeError({ files: asBytes(files), main, options, error: { message, line: Number(line) } });
    assert.equal(result.messages, native.stderr, "standard error");
    assert.equal(result.status, native.status, "exit status");
    assert.equal(result.runtimeError, result.diagnostics.at(-1));
    assert.equal(result.runtimeError.printed, native.stderr);
    return result.runtimeError;
  }

  test("in a macro body: at the library's line, with a note for each call", () => {
    const record = reportsAsMkbasRun(
      {
        "MATH.ML": latin1('macro root\r\nPRINT "ROOT OF [1]"\r\nPRINT SQR([1])\r\nendm\r\nmacro roots\r\n$root [1]\r\n$root [2]\r\nendm\r\n'),
        "MAIN.M": latin1('library MATH\r\nprog\r\nPRINT "START"\r\n$roots 4, -1\r\npend\r\n'),
      },
      "MAIN.M",
    );
    assert.equal(record.severity, "runtime error");
    assert.deepEqual([record.file, record.line], ["MATH.ML", 3]);
    assert.deepEqual(record.notes.map((note) => [note.file, note.line]), [["MATH.ML", 7], ["MAIN.M", 4]]);
  });

  test("in a joined line: at its first part, with a note for each other part", () => {
    const record = reportsAsMkbasRun({ "MAIN.P": latin1("X = 1 |\r\nY = 0 |\r\nPRINT X / Y; SQR(-1)\r\n") }, "MAIN.P");
    assert.deepEqual([record.file, record.line, record.notes.length], ["MAIN.P", 1, 2]);
  });

  test("in an imported program: with the numbered line it came from", () => {
    const folder = folderWith({ "OLD.BAS": latin1('10 PRINT "OLD"\r\n20 X = 1: PRINT LOG(0)\r\n30 END\r\n') });
    execFileSync(BAS2P, ["OLD.BAS"], { cwd: folder });
    // Run where bas2p wrote them: mkbas trusts a map no older than its source.
    const record = reportsAsMkbasRun(filesOf(folder), "OLD.P", { output: "NEW.BAS" }, folder);
    assert.deepEqual(record.notes.map((note) => [note.file, note.line]), [["OLD.BAS", 2]]);
  });

  test("no record when the program is not made", () => {
    const result = chain.runtimeError({ files: { "MAIN.P": "endw\r\n" }, main: "MAIN.P", options: {}, error: { message: "Overflow", line: 1 } });
    assert.equal(result.status, 1);
    assert.equal(result.runtimeError, null);
  });
});

describe("text crosses in code page 437", () => {
  test("toCodePage437 and fromCodePage437: every byte there and back", () => {
    const every = Uint8Array.from({ length: 256 }, (_, byte) => byte);
    const text = chain.fromCodePage437(every);
    assert.ok(text.startsWith("\0"));
    assert.deepEqual([text[0x82], text[0xc9], text[0xb0]], ["é", "╔", "░"]);
    assert.deepEqual(chain.toCodePage437(text), every);
    assert.deepEqual([...chain.toCodePage437("é╔\r\n")], [0x82, 0xc9, 0x0d, 0x0a]);
    assert.equal(chain.toCodePage437("€"), null);
  });

  test("an example outside ASCII reaches the page as text that translates to the native bytes", async () => {
    const { readExamples } = await import(path.join(SOURCE_DIR, "playground/examples.mjs"));
    const source = Buffer.from('PRINT "caf\x82 \xc9\xcd\xbb"\r\n', "latin1");
    const examples = folderWith({ "boxes/MAIN.P": source, "boxes/expected.txt": latin1("x\n") });
    const { boxes } = readExamples(examples, (bytes) => chain.fromCodePage437(bytes));
    assert.deepEqual(boxes, { "MAIN.P": 'PRINT "café ╔═╗"\r\n' });
    const result = chain.translate({ files: boxes, main: "MAIN.P", options: {}, outputBytes: true });
    const native = path.join(examples, "boxes");
    execFileSync(MKBAS, ["MAIN.P"], { cwd: native });
    assert.ok(Buffer.from(result.bytes["MAIN.BAS"]).equals(fs.readFileSync(path.join(native, "MAIN.BAS"))));
  });


  test("a string's characters are the code page's bytes, and come back as the characters", () => {
    const result = chain.translate({ files: { "MAIN.P": 'PRINT "é╔"\r\n' }, main: "MAIN.P", options: {}, outputBytes: true });
    assert.equal(result.status, 0, result.messages);
    assert.ok(result.outputs["MAIN.BAS"].startsWith('1 PRINT "é╔"\r\n'));
    assert.deepEqual([...result.bytes["MAIN.BAS"].slice(9, 11)], [0x82, 0xc9]);
  });

  test("a character the code page lacks is refused, not changed", () => {
    const result = chain.translate({ files: { "MAIN.P": 'PRINT "€"\r\n' }, main: "MAIN.P", options: {} });
    assert.equal(result.status, 1);
    assert.match(result.messages, /^mkbas: MAIN\.P holds a character that code page 437 has not/);
    assert.deepEqual(result.outputs, {});
    const imported = chain.importProgram({ name: "OLD.BAS", bytes: '10 PRINT "€"\r\n', structure: false });
    assert.equal(imported.status, 1);
    assert.match(imported.messages, /^bas2p: OLD\.BAS holds a character that code page 437 has not/);
    assert.equal(imported.source, "");
  });
});

describe("wrong requests are refused as the command line refuses them", () => {
  const files = { "MAIN.P": "PRINT 1\r\n" };
  for (const [options, message] of [
    [{ number: "0" }, /^mkbas: error: --number needs N or N,S/],
    [{ warnings: ["no-such-warning"] }, /^mkbas: error: .*no-such-warning/],
    [{ run: true }, /^mkbas: error: --run starts the interpreter/],
    [{ where: 3 }, /^mkbas: error: --where reads a map on disk/],
    [{ output: "-" }, /^mkbas: error: '-' names a standard stream/],
    [{ runNow: true }, /^mkbas: error: translate\(\) takes no option 'runNow'/],
  ]) {
    test(JSON.stringify(options), () => {
      const result = chain.translate({ files, main: "MAIN.P", options });
      assert.equal(result.status, 2);
      assert.match(result.messages, message);
    });
  }

  test("a program file the source did not make is kept, and not handed back as made", () => {
    const { result } = translatesAsMkbas({ "MAIN.P": latin1("PRINT 1\r\n"), "MAIN.BAS": latin1("10 PRINT 9\r\n") }, "MAIN.P");
    assert.equal(result.status, 1);
    assert.deepEqual(result.outputs, {});
  });

  test("a main that is missing", () => {
    const result = chain.translate({ files, main: "GAME.P", options: {} });
    assert.equal(result.status, run(MKBAS, ["GAME.P"], folderWith({})).status);
    assert.match(result.messages, /GAME/);
  });
});

describe("importProgram gives what bas2p gives", () => {
  // Native bas2p and importProgram() on one numbered program.
  function importsAsBas2p(name, bytes, structure) {
    const folder = folderWith({ [name]: bytes });
    const native = run(BAS2P, [...(structure ? ["--structure"] : []), name], folder);
    const result = chain.importProgram({ name, bytes: new Uint8Array(bytes), structure });
    assert.equal(result.messages, native.stderr);
    assert.equal(result.status, native.status);
    const made = written(folder, { [name]: bytes });
    assert.deepEqual(Object.keys(result.outputs).sort(), Object.keys(made));
    for (const [output, content] of Object.entries(made)) {
      assert.ok(latin1(result.outputs[output]).equals(content), `${output} byte for byte`);
    }
    return result;
  }

  // The numbered programs: an example's BASIC as text and tokenized.
  const example = filesOf(path.join(SOURCE_DIR, "examples/grade_classifier"));
  const listingFolder = folderWith(example);
  execFileSync(MKBAS, ["MAIN.P"], { cwd: listingFolder });
  const listing = fs.readFileSync(path.join(listingFolder, "MAIN.BAS"));
  const tokenizedFolder = folderWith(example);
  execFileSync(MKBAS, ["--tokenize", "MAIN.P"], { cwd: tokenizedFolder });
  const tokenized = fs.readFileSync(path.join(tokenizedFolder, "MAIN.BAS"));

  for (const structure of [false, true]) {
    test(`a listing${structure ? ", structured" : ""}`, () => {
      const result = importsAsBas2p("GRADES.BAS", listing, structure);
      assert.equal(result.status, 0);
      assert.equal(result.name, "GRADES.P");
      assert.equal(result.source, result.outputs["GRADES.P"]);
      assert.ok(result.map.every((entry) => entry.file === "GRADES.BAS" && entry.basic > 0));
    });
    test(`a tokenized file${structure ? ", structured" : ""}`, () => {
      assert.equal(importsAsBas2p("GRADES.BAS", tokenized, structure).status, 0);
    });
  }

  test("a cut-off tokenized file gives its error, not a crash", () => {
    const result = importsAsBas2p("GRADES.BAS", tokenized.subarray(0, Math.floor(tokenized.length / 2)), false);
    assert.equal(result.status, 1);
    assert.equal(result.diagnostics.length, 1);
    assert.equal(result.source, "");
  });

  test("the import translates with its map, and --where shows the old line numbers", () => {
    const imported = chain.importProgram({ name: "GRADES.BAS", bytes: new Uint8Array(listing), structure: true });
    // Written in the order bas2p writes them: --where trusts a map no older than its source.
    const files = { "GRADES.BAS": listing, "GRADES.P": latin1(imported.source), "GRADES.IMAP": latin1(imported.outputs["GRADES.IMAP"]) };
    // The listing keeps its name: the new program gets another.
    const { folder, result } = translatesAsMkbas(files, "GRADES.P", { output: "NEW.BAS" });
    assert.equal(result.status, 0, result.messages);
    assert.ok(result.map.some((entry) => entry.notes.some((note) => note.file === "GRADES.BAS")));
    mapAnswersAsWhere(folder, ["-o", "NEW.BAS", "GRADES.P"], result);
  });
});
