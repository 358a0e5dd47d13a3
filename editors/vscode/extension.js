'use strict';
// Structured and macro BASIC in VS Code: each file gets its language by
// name or content, mkbas tasks report into the Problems panel through the
// $mkbas problem matcher, the language server is mkbas --lsp and the
// debug adapter mkbas --debug.

const path = require('path');
const vscode = require('vscode');
const { ownLanguage, neighbourLanguage } = require('./detect');

const ourLanguages = ['kirn', 'wode'];
let client;

function settings() {
  return vscode.workspace.getConfiguration('mkbas');
}

function mkbasProgram() {
  return settings().get('path') || 'mkbas';
}

// --- languages ---------------------------------------------------------------

// The document in the language it is written in (VS Code hands out a new
// document object when the language changes).
async function settleLanguage(document) {
  if (document.uri.scheme !== 'file' && document.uri.scheme !== 'untitled') {
    return document;
  }
  const fileName = document.fileName;
  const ours = ownLanguage(fileName, document.getText());
  if (ours && document.languageId !== ours) {
    return vscode.languages.setTextDocumentLanguage(document, ours);
  }
  if (!ours && ourLanguages.includes(document.languageId) &&
      /\.(p|m|ml|inc)$/i.test(fileName)) {
    // Taken by our extensions, but written in another language.
    const registered = await vscode.languages.getLanguages();
    return vscode.languages.setTextDocumentLanguage(
      document, neighbourLanguage(fileName, registered));
  }
  return document;
}

// --- tasks -------------------------------------------------------------------

// The few variables a task's file may name, filled in here since a task
// from a provider is run as given.
function expandFile(file) {
  const editor = vscode.window.activeTextEditor;
  const current = editor ? editor.document.fileName : '';
  const folder = vscode.workspace.workspaceFolders && vscode.workspace.workspaceFolders[0];
  return file
    .replace(/\$\{file\}/g, current)
    .replace(/\$\{workspaceFolder\}/g, folder ? folder.uri.fsPath : '');
}

// The program to build when the file is a library or an include file: the
// task's main, else the mkbas.main setting; relative to the folder mkbas
// runs in. One argument, so that no name reads as a further option.
function mainArguments(definition, cwd) {
  const main = definition.main !== undefined ? definition.main : settings().get('main');
  return main ? [`--main=${path.resolve(cwd, expandFile(main))}`] : [];
}

// mkbas gets the file as an argument of its own, never through a shell, so
// that no file name can break the command. It gets the absolute path and
// names the files in its diagnostics the same way.
function taskFor(definition, scope) {
  const file = path.resolve(expandFile(definition.file || '${file}'));
  const folder = vscode.workspace.getWorkspaceFolder(vscode.Uri.file(file));
  const cwd = folder ? folder.uri.fsPath : path.dirname(file);
  const args = [...(definition.args || []), ...mainArguments(definition, cwd),
                ...(definition.run ? ['--run'] : []), file];
  const execution = new vscode.ProcessExecution(mkbasProgram(), args, { cwd });
  const name = `${definition.run ? 'run' : 'translate'} ${path.basename(file)}`;
  const task = new vscode.Task(definition, scope || vscode.TaskScope.Workspace, name,
                               'mkbas', execution, ['$mkbas']);
  task.group = vscode.TaskGroup.Build;
  return task;
}

const taskProvider = {
  provideTasks() {
    const editor = vscode.window.activeTextEditor;
    if (!editor || !ourLanguages.includes(editor.document.languageId)) {
      return [];
    }
    const file = editor.document.fileName;
    return [
      taskFor({ type: 'mkbas', file }),
      taskFor({ type: 'mkbas', file, run: true }),
    ];
  },
  resolveTask(task) {
    return taskFor(task.definition, task.scope);
  },
};

// --- the language server -----------------------------------------------------

async function startClient() {
  if (client || !settings().get('languageServer.enable')) {
    return;
  }
  const { LanguageClient, TransportKind } = require('vscode-languageclient/node');
  client = new LanguageClient(
    'mkbas', 'mkbas language server',
    { command: mkbasProgram(), args: ['--lsp'], transport: TransportKind.stdio },
    {
      documentSelector: ourLanguages.map((language) => ({ language })),
    });
  try {
    await client.start();
  } catch (error) {
    vscode.window.showWarningMessage(
      `The mkbas language server did not start (${mkbasProgram()} --lsp): ${error.message}`);
  }
}

async function stopClient() {
  if (client) {
    const stopping = client;
    client = undefined;
    await stopping.stop();
  }
}

// The server is started for the first file of ours, not for every plain
// text file that activates the extension.
function startClientFor(document) {
  if (ourLanguages.includes(document.languageId)) {
    startClient();
  }
}

// --- the debugger ------------------------------------------------------------

// "Run and Debug" without a launch.json: the file in the editor, when it is
// one of ours.
const debugConfigurationProvider = {
  resolveDebugConfiguration(folder, configuration) {
    if (!configuration.type && !configuration.request && !configuration.name) {
      const editor = vscode.window.activeTextEditor;
      if (!editor || !ourLanguages.includes(editor.document.languageId)) {
        return configuration;
      }
      return {
        type: 'mkbas', request: 'launch', name: 'Debug the BASIC program',
        program: editor.document.fileName,
        cwd: folder ? folder.uri.fsPath : path.dirname(editor.document.fileName),
      };
    }
    return configuration;
  },
};

// The adapter is mkbas itself, started without a shell.
const debugAdapterFactory = {
  createDebugAdapterDescriptor() {
    return new vscode.DebugAdapterExecutable(mkbasProgram(), ['--debug']);
  },
};

function activate(context) {
  context.subscriptions.push(
    vscode.workspace.onDidOpenTextDocument(async (document) => {
      startClientFor(await settleLanguage(document));
    }),
    vscode.tasks.registerTaskProvider('mkbas', taskProvider),
    vscode.debug.registerDebugConfigurationProvider('mkbas', debugConfigurationProvider),
    vscode.debug.registerDebugAdapterDescriptorFactory('mkbas', debugAdapterFactory),
    vscode.workspace.onDidChangeConfiguration(async (event) => {
      if (event.affectsConfiguration('mkbas')) {
        await stopClient();
        vscode.workspace.textDocuments.forEach(startClientFor);
      }
    }),
    { dispose: () => stopClient() });
  for (const document of vscode.workspace.textDocuments) {
    settleLanguage(document).then(startClientFor);
  }
}

function deactivate() {
  return stopClient();
}

module.exports = { activate, deactivate };
