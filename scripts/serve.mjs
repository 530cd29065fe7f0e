// A small static file server for the web build: `make serve` runs
//   HOST=127.0.0.1 PORT=8080 node scripts/serve.mjs build-web/web
// and the browser check starts it on a free port (PORT=0) through serve().
// Files only, under the given folder (a link that leads out of it is a 404);
// no listings, no writes; any other method is a 405. A request it cannot
// take (a bad escape, a malformed head) is a 400, and nothing a client sends
// stops the server. Every response says "no-cache" so a rebuilt page is
// picked up at once (the service worker keeps its own copy for offline
// play), and carries an ETag and Last-Modified, so a reload revalidates with
// a 304 instead of downloading again. Text, wasm and data go out gzipped to
// browsers that take it; each file is compressed once per version and kept
// in memory.
import { createServer } from 'node:http';
import { createReadStream, promises as fs } from 'node:fs';
import path from 'node:path';
import { pipeline } from 'node:stream';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';
import { gzip } from 'node:zlib';

const gzipAsync = promisify(gzip);

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.css': 'text/css; charset=utf-8',
  '.txt': 'text/plain; charset=utf-8',
};

// Worth compressing (PNG icons are compressed already).
const COMPRESSIBLE = new Set(['.html', '.js', '.mjs', '.wasm', '.data', '.json', '.webmanifest', '.svg', '.css', '.txt']);
// Larger files stream as they are rather than sit in memory.
const MAX_COMPRESSED_FILE = 64 * 1024 * 1024;

// The version of a file as validators name it: its size and modification time.
function etagOf(info, encoding) {
  const tag = `${info.size.toString(16)}-${Math.floor(info.mtimeMs).toString(16)}`;
  return `"${tag}${encoding ? '-' + encoding : ''}"`;
}

// True when the request's validators say the browser holds this version.
function notModified(req, etag, info) {
  const match = req.headers['if-none-match'];
  if (match !== undefined) {
    return match.split(',').some((t) => {
      const tag = t.trim();
      return tag === '*' || tag === etag || tag === 'W/' + etag;
    });
  }
  const since = Date.parse(req.headers['if-modified-since'] ?? '');
  return Number.isFinite(since) && Math.floor(info.mtimeMs / 1000) <= Math.floor(since / 1000);
}

// Whether Accept-Encoding takes gzip (a q of 0 refuses it).
function takesGzip(req) {
  return (req.headers['accept-encoding'] ?? '').split(',').some((part) => {
    const [name, ...params] = part.trim().toLowerCase().split(';');
    const q = params.map((p) => p.trim()).find((p) => p.startsWith('q='));
    return (name === 'gzip' || name === '*') && !(q && Number(q.slice(2)) === 0);
  });
}

// The path part of a request target, still percent-encoded; null when the
// target is not a path at all. Browsers send "/a/b?q"; proxies may send the
// absolute form "http://host/a/b". Parsed by hand: a target such as "//a:b"
// is a valid path that URL() reads as a host, and "//[" makes it throw.
function targetPath(target) {
  if (target.startsWith('/')) return target.split(/[?#]/, 1)[0];
  const absolute = /^https?:\/\/[^/?#]*(\/[^?#]*)?/i.exec(target);
  return absolute ? (absolute[1] ?? '/') : null;
}

// The file a URL path names inside `root`, or null when the path is not one
// (a bad percent escape, a NUL). ".." cannot climb out: the path is
// normalised as an absolute one first.
function fileFor(root, urlPath) {
  let decoded;
  try {
    decoded = decodeURIComponent(urlPath);
  } catch {
    return null;
  }
  if (decoded.includes('\0')) return null;
  return path.join(root, path.posix.normalize('/' + decoded));
}

const inside = (root, file) => file === root || file.startsWith(root + path.sep);

// The longest request head taken, the request line included: a browser sends
// addresses of up to 2 MB, and the page ignores what it does not know in its
// query, so a long one still gets the game rather than a 431.
const MAX_REQUEST_HEAD = 4 * 1024 * 1024;
const ALLOWED = 'GET, HEAD';

// A whole answer for a socket the HTTP parser gave up on.
function rawAnswer(code, reason, text, extra = '') {
  return `HTTP/1.1 ${code} ${reason}\r\nConnection: close\r\nContent-Type: text/plain; charset=utf-8\r\n` +
    `Content-Length: ${Buffer.byteLength(text)}\r\n${extra}\r\n${text}`;
}

export async function serve(dir, { host = '127.0.0.1', port = 0, quiet = true } = {}) {
  const given = path.resolve(dir);
  const stat = await fs.stat(given).catch(() => null);
  if (!stat || !stat.isDirectory()) throw new Error(`serve: ${dir} is not a folder (build it first: make web)`);
  // Links inside the folder may point anywhere in it, never out of it.
  const root = await fs.realpath(given);
  const log = (line) => { if (!quiet) console.log(line); };

  // Compressed bodies by file, for the version they were made from.
  const compressed = new Map();
  const gzipped = async (file, info) => {
    const key = etagOf(info);
    const hit = compressed.get(file);
    if (hit && hit.key === key) return hit.body;
    const body = await gzipAsync(await fs.readFile(file));
    compressed.set(file, { key, body });
    return body;
  };

  // The regular file to answer with, by its real path, and its stat; null
  // for a 404 (missing, not a file, or a link that leads out of the folder).
  const find = async (file) => {
    let info = await fs.stat(file).catch(() => null);
    if (info && info.isDirectory()) {
      file = path.join(file, 'index.html');
      info = await fs.stat(file).catch(() => null);
    }
    if (!info || !info.isFile()) return null;
    const real = await fs.realpath(file).catch(() => null);
    return real && inside(root, real) ? { file: real, info } : null;
  };

  const handle = async (req, res) => {
    const send = (code, text, headers = {}) => {
      res.writeHead(code, { 'Content-Type': 'text/plain; charset=utf-8', ...headers });
      res.end(text);
    };
    if (req.method !== 'GET' && req.method !== 'HEAD') {
      return send(405, 'method not allowed\n', { Allow: ALLOWED });
    }
    const urlPath = targetPath(req.url);
    const wanted = urlPath === null ? null : fileFor(root, urlPath);
    if (wanted === null) {
      log(`400 ${req.url.slice(0, 200)}`);
      return send(400, 'bad request\n');
    }
    const found = await find(wanted);
    if (!found) {
      log(`404 ${urlPath.slice(0, 200)}`);
      return send(404, 'not found\n');
    }
    const { file, info } = found;
    const ext = path.extname(file).toLowerCase();
    const compressible = COMPRESSIBLE.has(ext) && info.size <= MAX_COMPRESSED_FILE;
    const encoding = compressible && takesGzip(req) ? 'gzip' : null;
    const etag = etagOf(info, encoding);
    const headers = {
      'Cache-Control': 'no-cache',
      ETag: etag,
      'Last-Modified': new Date(info.mtimeMs).toUTCString(),
      ...(compressible ? { Vary: 'Accept-Encoding' } : {}),
    };
    if (notModified(req, etag, info)) {
      res.writeHead(304, headers);
      return res.end();
    }
    headers['Content-Type'] = TYPES[ext] ?? 'application/octet-stream';
    if (encoding) {
      const body = await gzipped(file, info);
      res.writeHead(200, { ...headers, 'Content-Encoding': 'gzip', 'Content-Length': body.length });
      return res.end(req.method === 'HEAD' ? undefined : body);
    }
    res.writeHead(200, { ...headers, 'Content-Length': info.size });
    if (req.method === 'HEAD') return res.end();
    // pipeline closes the file when the client goes away mid-download; pipe
    // would keep it open for good, one descriptor per aborted download.
    pipeline(createReadStream(file), res, () => {});
  };

  const server = createServer({ maxHeaderSize: MAX_REQUEST_HEAD }, (req, res) => {
    handle(req, res).catch((e) => {
      console.error(`serve: ${req.method} ${String(req.url).slice(0, 200)}: ${e.message}`);
      if (res.headersSent) return res.destroy();
      res.writeHead(500, { 'Content-Type': 'text/plain; charset=utf-8' });
      res.end('internal error\n');
    });
  });
  // What the HTTP parser refuses (a malformed request line or header, a
  // head over the limit) still gets an answer, then the connection closes.
  server.on('clientError', (e, socket) => {
    if (!socket.writable || e.code === 'ECONNRESET') return socket.destroy();
    socket.end(e.code === 'HPE_HEADER_OVERFLOW'
      ? rawAnswer(431, 'Request Header Fields Too Large', 'the request is too long\n')
      : rawAnswer(400, 'Bad Request', 'bad request\n'));
  });
  // CONNECT takes the socket away from the request handler; it is not served.
  server.on('connect', (req, socket) => {
    socket.on('error', () => socket.destroy());
    socket.end(rawAnswer(405, 'Method Not Allowed', 'method not allowed\n', `Allow: ${ALLOWED}\r\n`));
  });

  // Bytes written to every connection so far, headers included: what a
  // benchmark reads as "transferred".
  let sentByClosed = 0;
  const open = new Set();
  server.on('connection', (socket) => {
    open.add(socket);
    socket.on('close', () => {
      open.delete(socket);
      sentByClosed += socket.bytesWritten;
    });
  });
  const sentBytes = () => [...open].reduce((sum, s) => sum + s.bytesWritten, sentByClosed);

  await new Promise((ok, fail) => {
    server.once('error', fail);
    server.listen(port, host, ok);
  });
  const address = server.address();
  const shownHost = address.family === 'IPv6' ? `[${address.address}]` : address.address;
  return {
    url: `http://${shownHost}:${address.port}/`,
    sentBytes,
    close: () => new Promise((ok) => { server.closeAllConnections?.(); server.close(() => ok()); }),
  };
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const dir = process.argv[2] ?? 'build-web/web';
  const host = process.env.HOST || '127.0.0.1';
  const port = Number(process.env.PORT ?? 8080);
  if (!Number.isInteger(port) || port < 0 || port > 65535) {
    console.error(`serve: PORT must be 0..65535, got '${process.env.PORT}'`);
    process.exit(2);
  }
  serve(dir, { host, port, quiet: false })
    .then((s) => console.log(`Tresses is served at ${s.url} (Ctrl+C stops)`))
    .catch((e) => {
      console.error(e.code === 'EADDRINUSE' ? `serve: ${host}:${port} is in use; try PORT=8081 make serve` : e.message);
      process.exit(1);
    });
}
