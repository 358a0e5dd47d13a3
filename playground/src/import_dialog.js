// The import dialog: a listing pasted, or a listing or tokenized file
// dropped or chosen, made structured source by bas2p (--structure as a
// switch). onImported gets bas2p's answer and says whether it was taken.
import { diskText } from './project.js';

const $ = (id) => document.getElementById(id);
const PASTED = 'PROGRAM.BAS';

export function setUpImportDialog(translator, onImported) {
  let bytes = null; // a file's, as it is; else the pasted text
  let name = PASTED;
  const takeFile = async (file) => {
    if (!file) return;
    name = file.name;
    bytes = new Uint8Array(await file.arrayBuffer());
    $('import-text').value = '';
    $('import-text').placeholder = `${file.name}, ${bytes.length} bytes`;
  };
  $('import-open').onclick = () => $('import-dialog').showModal();
  $('import-file').onchange = () => takeFile($('import-file').files[0]);
  $('import-text').addEventListener('input', () => {
    bytes = null;
    name = PASTED;
  });
  $('import-dialog').addEventListener('dragover', (event) => event.preventDefault());
  $('import-dialog').addEventListener('drop', (event) => {
    event.preventDefault();
    takeFile(event.dataTransfer.files[0]);
  });
  $('import-go').onclick = async () => {
    const given = bytes ?? diskText($('import-text').value);
    const answer = await translator.importProgram(name, given, $('import-structure').checked);
    const problems = answer.diagnostics.map((problem) => problem.printed);
    if (!problems.length && answer.status !== 0) problems.push(answer.messages.trim());
    $('import-diagnostics').replaceChildren(
      ...problems.map((text) => {
        const item = document.createElement('li');
        item.textContent = text;
        return item;
      }),
    );
    if (answer.name && answer.status === 0 && onImported(answer)) $('import-dialog').close();
  };
}
