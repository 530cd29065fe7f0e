// A small static file server for the web build: `make serve` runs
//   HOST=127.0.0.1 PORT=8080 node scripts/serve.mjs build-web/web
// and the browser check starts it on a free port (PORT=0) through serve().
// Files only, under the given folder; no listings, no writes. Every response
// says "no-cache" so a rebuilt page is picked up at once (the service worker
// keeps its own copy for offline play).
import { createServer } from 'node:http';
import { createReadStream, promises as fs } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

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
    res.writeHead(200, {
      'Content-Type': TYPES[path.extname(file).toLowerCase()] ?? 'application/octet-stream',
      'Content-Length': info.size,
      'Cache-Control': 'no-cache',
    });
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
