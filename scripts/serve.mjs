// A small static file server for the web build: `make serve` runs
//   HOST=127.0.0.1 PORT=8080 node scripts/serve.mjs build-web/web
// and the browser check starts it on a free port (PORT=0) through serve().
// Files only, under the given folder; no listings, no writes. Every response
// says "no-cache" so a rebuilt page is picked up at once (the service worker
// keeps its own copy for offline play), and carries an ETag and
// Last-Modified, so a reload revalidates with a 304 instead of downloading
// again. Text, wasm and data go out gzipped to browsers that take it; each
// file is compressed once per version and kept in memory.
import { createServer } from 'node:http';
import { createReadStream, promises as fs } from 'node:fs';
import path from 'node:path';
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

// Resolves a URL path inside `root`; null when it would leave it.
function resolve(root, urlPath) {
  let decoded;
  try {
    decoded = decodeURIComponent(urlPath);
  } catch {
    return null;
  }
  if (decoded.includes('\0')) return null;
  const file = path.resolve(root, '.' + path.posix.normalize('/' + decoded));
  return file === root || file.startsWith(root + path.sep) ? file : null;
}

export async function serve(dir, { host = '127.0.0.1', port = 0, quiet = true } = {}) {
  const root = path.resolve(dir);
  const stat = await fs.stat(root).catch(() => null);
  if (!stat || !stat.isDirectory()) throw new Error(`serve: ${dir} is not a folder (build it first: make web)`);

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

  const server = createServer(async (req, res) => {
    const send = (code, text) => {
      res.writeHead(code, { 'Content-Type': 'text/plain; charset=utf-8' });
      res.end(text);
    };
    if (req.method !== 'GET' && req.method !== 'HEAD') return send(405, 'method not allowed\n');
    const urlPath = new URL(req.url, 'http://localhost').pathname;
    let file = resolve(root, urlPath);
    if (!file) return send(404, 'not found\n');
    let info = await fs.stat(file).catch(() => null);
    if (info && info.isDirectory()) {
      file = path.join(file, 'index.html');
      info = await fs.stat(file).catch(() => null);
    }
    if (!info || !info.isFile()) {
      if (!quiet) console.log(`404 ${urlPath}`);
      return send(404, 'not found\n');
    }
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
      let body;
      try {
        body = await gzipped(file, info);
      } catch {
        return send(500, 'cannot read the file\n');
      }
      res.writeHead(200, { ...headers, 'Content-Encoding': 'gzip', 'Content-Length': body.length });
      return res.end(req.method === 'HEAD' ? undefined : body);
    }
    res.writeHead(200, { ...headers, 'Content-Length': info.size });
    if (req.method === 'HEAD') return res.end();
    createReadStream(file).on('error', () => res.destroy()).pipe(res);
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
