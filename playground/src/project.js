// The user's files: names and texts, which one is the program, which tab is
// open. Kept in the browser's local storage between visits.
const STORAGE_KEY = 'basic-playground-project';

// The language of a file, by its name's extension.
export function languageOf(name) {
  const extension = name.slice(name.lastIndexOf('.') + 1).toUpperCase();
  if (extension === 'M' || extension === 'ML') return 'source.wode';
  if (extension === 'P' || extension === 'INC') return 'source.kirn';
  return null;
}

// The program among the files: a macro source first, else a structured one.
export function mainOf(names) {
  const upper = (name) => name.toUpperCase();
  return (
    names.find((name) => upper(name).endsWith('.M')) ??
    names.find((name) => upper(name).endsWith('.P')) ??
    names[0] ??
    null
  );
}

// The files as the translator reads them: DOS line ends, as on disk.
export function diskText(text) {
  return text.replace(/\r?\n/g, '\r\n');
}

export class Project {
  constructor(files = {}, main = null) {
    this.files = { ...files };
    this.main = main && main in this.files ? main : mainOf(Object.keys(this.files));
  }

  names() {
    return Object.keys(this.files);
  }

  diskFiles() {
    return Object.fromEntries(Object.entries(this.files).map(([name, text]) => [name, diskText(text)]));
  }

  toJSON() {
    return { files: this.files, main: this.main };
  }

  static fromJSON(json) {
    if (!json || typeof json.files !== 'object' || json.files === null) return null;
    const files = {};
    for (const [name, text] of Object.entries(json.files)) {
      if (typeof text === 'string') files[name] = text;
    }
    return Object.keys(files).length ? new Project(files, json.main) : null;
  }

  save(storage = globalThis.localStorage) {
    try {
      storage.setItem(STORAGE_KEY, JSON.stringify(this));
      return true;
    } catch {
      return false; // storage full or refused: the page still works
    }
  }

  static load(storage = globalThis.localStorage) {
    try {
      return Project.fromJSON(JSON.parse(storage.getItem(STORAGE_KEY)));
    } catch {
      return null;
    }
  }
}
