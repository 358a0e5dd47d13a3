// A program shared through the link: its files, compressed, in the URL
// fragment (which never reaches a server).
const PREFIX = '#program=';
// Links much longer than this are cut by mail programs and chat services.
export const MAX_LINK_LENGTH = 8000;

async function transform(bytes, stream) {
  const response = new Response(new Blob([bytes]).stream().pipeThrough(stream));
  return new Uint8Array(await response.arrayBuffer());
}

function base64url(bytes) {
  let binary = '';
  for (let at = 0; at < bytes.length; at += 0x8000) {
    binary += String.fromCharCode(...bytes.subarray(at, at + 0x8000));
  }
  return btoa(binary).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
}

function fromBase64url(text) {
  const binary = atob(text.replace(/-/g, '+').replace(/_/g, '/'));
  return Uint8Array.from(binary, (char) => char.charCodeAt(0));
}

// The link to the page with the project in it, or an error saying why not.
export async function linkFor(project, pageUrl) {
  const json = new TextEncoder().encode(JSON.stringify(project));
  const packed = await transform(json, new CompressionStream('deflate-raw'));
  const url = new URL(pageUrl);
  url.hash = '';
  const link = url.href + PREFIX + base64url(packed);
  if (link.length > MAX_LINK_LENGTH) {
    return {
      error:
        `This program is too large for a link: its link would be ${link.length} characters, ` +
        `and links of more than ${MAX_LINK_LENGTH} get cut on the way. Download its files instead.`,
    };
  }
  return { link };
}

// The project in a page's fragment: null when there is none, an error when
// there is one that cannot be read.
export async function projectInFragment(hash) {
  if (!hash.startsWith(PREFIX)) return null;
  try {
    const packed = fromBase64url(hash.slice(PREFIX.length));
    const json = await transform(packed, new DecompressionStream('deflate-raw'));
    return { json: JSON.parse(new TextDecoder().decode(json)) };
  } catch {
    return { error: 'The program in this link cannot be read: the link was cut or changed.' };
  }
}
