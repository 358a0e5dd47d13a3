'use strict';
// extension.js against a stand-in of the VS Code API: a mkbas task hands
// the file to mkbas (the program from the mkbas.path setting) as an
// argument of its own, however its name reads to a shell, with the $mkbas
// problem matcher; files opened in the wrong language are moved to the
// right one, both ways; the language server is started as mkbas --lsp,
// only once a file of ours is open; the main program for a library is
// handed over as one argument; the debugger is mkbas --debug, and "Run and
// Debug" without a launch.json debugs the file in the editor when it is ours.
//
// usage: node extension_test.js EXTENSION_JS

const Module = require('module');
const path = require('path');

const extensionFile = path.resolve(process.argv[2] || '');
const calls = { language: [], client: [] };

class ProcessExecution {
  constructor(process, args, options) { Object.assign(this, { process, args, options }); }
}
class DebugAdapterExecutable {
  constructor(command, args) { Object.assign(this, { command, args }); }
}
class Task {
  constructor(definition, scope, name, source, execution, problemMatchers) {
    Object.assign(this, { definition, scope, name, source, execution, problemMatchers });
  }
}
const registered = {};
const configuration = { path: '/opt/basic/mkbas', 'languageServer.enable': true };
const openDocuments = [];
const document = (fileName, languageId, text) => ({
  fileName, languageId, uri: { scheme: 'file', fsPath: fileName }, getText: () => text,
});

const vscode = {
  ProcessExecution, Task, DebugAdapterExecutable,
  TaskScope: { Workspace: 'workspace' },
  TaskGroup: { Build: 'build' },
  Uri: { file: (fsPath) => ({ scheme: 'file', fsPath }) },
  window: { activeTextEditor: undefined, showWarningMessage: () => {} },
  workspace: {
    workspaceFolders: undefined,
    textDocuments: openDocuments,
    getWorkspaceFolder: () => undefined,
    getConfiguration: () => ({ get: (key) => configuration[key] }),
    onDidOpenTextDocument: (listener) => { registered.open = listener; return {}; },
    onDidChangeConfiguration: () => ({}),
  },
  tasks: { registerTaskProvider: (type, provider) => { registered[type] = provider; return {}; } },
  debug: {
    registerDebugConfigurationProvider: (type, provider) => {
      registered[`${type} configuration`] = provider;
      return {};
    },
    registerDebugAdapterDescriptorFactory: (type, factory) => {
      registered[`${type} adapter`] = factory;
      return {};
    },
  },
  languages: {
    getLanguages: async () => ['plaintext', 'pascal', 'objective-c', 'kirn', 'wode'],
    setTextDocumentLanguage: async (doc, language) => {
      calls.language.push(`${path.basename(doc.fileName)} ${language}`);
      return { ...doc, languageId: language };
    },
  },
};
const languageClient = {
  TransportKind: { stdio: 'stdio' },
  LanguageClient: class {
    constructor(id, name, server) { calls.client.push(`${server.command} ${server.args.join(' ')}`); }
    start() { return Promise.resolve(); }
    stop() { return Promise.resolve(); }
  },
};
const stubs = { vscode, 'vscode-languageclient/node': languageClient };
const load = Module._load;
Module._load = function (request, ...rest) {
  return request in stubs ? stubs[request] : load.call(this, request, ...rest);
};

let passed = 0;
let failed = 0;
function check(what, found, expected) {
  if (JSON.stringify(found) === JSON.stringify(expected)) {
    passed++;
  } else {
    failed++;
    console.log(`FAIL ${what}\nexpected: ${JSON.stringify(expected)}\nfound:    ${JSON.stringify(found)}`);
  }
}
const settle = () => new Promise((resolve) => setTimeout(resolve, 10));

async function main() {
  openDocuments.push(document('/w/hello.p', 'kirn', 'program hello;\nbegin\nend.\n'));
  const extension = require(extensionFile);
  extension.activate({ subscriptions: [] });
  await settle();
  check('no server while no file of ours is open', calls.client, []);
  check("a Pascal file taken by the .P extension goes back to Pascal",
        calls.language, ['hello.p pascal']);

  calls.language = [];
  await registered.open(document('/w/GAME.M', 'objective-c', '$greet\n'));
  await settle();
  check('a macro source in capitals opened as Objective-C becomes wode',
        calls.language, ['GAME.M wode']);
  check('the server is mkbas --lsp, started for the first file of ours',
        calls.client, ['/opt/basic/mkbas --lsp']);

  const file = "/w/my prog/it's $(rm -rf x); `y` && z.M";
  const task = registered.mkbas.resolveTask(
    { definition: { type: 'mkbas', file, run: true, args: ['-w', '-I', 'lib dir'] } });
  check('the task runs mkbas itself, no shell', task.execution.constructor.name, 'ProcessExecution');
  check('the task hands mkbas each option and the file as arguments of their own',
        [task.execution.process, ...task.execution.args],
        ['/opt/basic/mkbas', '-w', '-I', 'lib dir', '--run', file]);
  check('the task reports through $mkbas', task.problemMatchers, ['$mkbas']);

  // The main program for a library: one argument, from the folder mkbas runs in.
  const library = '/w/lib/UTIL.ML';
  const argumentsOf = (definition) => registered.mkbas.resolveTask({ definition }).execution.args;
  check('a task without main and no setting: no --main', argumentsOf({ type: 'mkbas', file: library }),
        [library]);
  configuration.main = 'src/MAIN.M';
  check('the mkbas.main setting, from the folder mkbas runs in',
        argumentsOf({ type: 'mkbas', file: library }), ['--main=/w/lib/src/MAIN.M', library]);
  check("the task's main before the setting, whatever it reads like to a shell",
        argumentsOf({ type: 'mkbas', file: library, main: '/w/-x; $(y) M.M' }),
        ['--main=/w/-x; $(y) M.M', library]);
  check("the task's empty main: none", argumentsOf({ type: 'mkbas', file: library, main: '' }),
        [library]);
  delete configuration.main;

  const adapter = registered['mkbas adapter'].createDebugAdapterDescriptor({});
  check('the debug adapter is mkbas --debug, no shell', [adapter.command, ...adapter.args],
        ['/opt/basic/mkbas', '--debug']);
  const resolve = (config) => registered['mkbas configuration'].resolveDebugConfiguration(
    { uri: { fsPath: '/w' } }, config);
  vscode.window.activeTextEditor = { document: document('/w/GAME.M', 'wode', '$greet\n') };
  check('Run and Debug with no launch.json debugs the macro source in the editor', resolve({}),
        { type: 'mkbas', request: 'launch', name: 'Debug the BASIC program',
          program: '/w/GAME.M', cwd: '/w' });
  const given = { type: 'mkbas', request: 'launch', name: 'x', program: '/w/A.P' };
  check('a launch configuration is taken as it is', resolve(given), given);
  vscode.window.activeTextEditor = { document: document('/w/notes.txt', 'plaintext', '') };
  check('no debugging of a file of another language', resolve({}), {});
  vscode.window.activeTextEditor = undefined;

  console.log(`${passed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
}

main().catch((error) => {
  console.error(error);
  process.exit(2);
});
