// `make serve` against hostile requests: raw request heads over sockets,
// each answered with the status it should get, and the server still up and
// serving after all of them.
//
//   node tests/web/serve_hostile.mjs
//
// The server runs as its own process on a free port, over a folder made
// here with a page, a file, and links that lead out of the folder.
import { spawn } from 'node:child_process';
import { existsSync, mkdtempSync, mkdirSync, readdirSync, readlinkSync, rmSync, symlinkSync, writeFileSync } from 'node:fs';
import { connect } from 'node:net';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const serveScript = path.resolve(here, '../../scripts/serve.mjs');

const scratch = mkdtempSync(path.join(tmpdir(), 'tresses-serve-'));
const root = path.join(scratch, 'web');
const outside = path.join(scratch, 'outside');
mkdirSync(path.join(root, 'sub'), { recursive: true });
mkdirSync(outside);
writeFileSync(path.join(root, 'index.html'), '<!doctype html><title>page</title>\n');
writeFileSync(path.join(root, 'sub', 'a file.txt'), 'inside\n');
writeFileSync(path.join(outside, 'secret.txt'), 'outside\n');
symlinkSync(path.join(outside, 'secret.txt'), path.join(root, 'secret-link'));
symlinkSync(outside, path.join(root, 'outside-dir'));
symlinkSync(path.join(root, 'sub', 'a file.txt'), path.join(root, 'inner-link.txt'));
// Large and not compressed: streamed from the file.
const bigFile = path.join(root, 'big.bin');
writeFileSync(bigFile, Buffer.alloc(32 * 1024 * 1024, 7));

const LONG = 'x'.repeat(100 * 1024);
const tail = 'Host: test\r\nConnection: close\r\n\r\n';
const get = (target) => `GET ${target} HTTP/1.1\r\n${tail}`;

// [what, raw request, wanted status, wanted header (name, RegExp) or none]
const CASES = [
  ['the page', get('/'), 200],
  ['two slashes', get('//'), 200],
  ['three slashes', get('///'), 200],
  ['a host and port after //', get('//a:b'), 404],
  ['an open bracket after //', get('//['), 404],
  ['a colon after //', get('//:'), 404],
  ['a lone percent after //', get('//%'), 400],
  ['an at sign after //', get('//@'), 404],
  ['a user and host after //', get('//user@evil.example/index.html'), 404],
  ['a bad percent escape', get('/%zz'), 400],
  ['a cut percent escape', get('/index.html%4'), 400],
  ['an escape that is not UTF-8', get('/%C3%28'), 400],
  ['an escaped NUL', get('/index.html%00.txt'), 400],
  ['a file with an escaped space', get('/sub/a%20file.txt'), 200],
  ['dot segments', get('/../../../etc/passwd'), 404],
  ['escaped dot segments', get('/%2e%2e/%2e%2e/etc/passwd'), 404],
  ['escaped slashes and dots', get('/..%2f..%2f..%2fetc%2fpasswd'), 404],
  ['a link to a file outside', get('/secret-link'), 404],
  ['a file in a linked folder outside', get('/outside-dir/secret.txt'), 404],
  ['a link that stays inside', get('/inner-link.txt'), 200],
  ['a target without a slash', get('index.html'), 400],
  ['an asterisk target', get('*'), 400],
  ['the absolute form', get('http://test/index.html'), 200],
  ['the absolute form without a path', get('http://test'), 200],
  ['a 100 KB path', get('/' + LONG), 404],
  ['a 100 KB query', get('/?q=' + LONG), 200],
  ['a 100 KB header', `GET / HTTP/1.1\r\nX-Long: ${LONG}\r\n${tail}`, 200],
  ['a head over the limit', `GET / HTTP/1.1\r\nX-Long: ${'y'.repeat(5 * 1024 * 1024)}\r\n${tail}`, 431],
  ['POST', `POST / HTTP/1.1\r\nContent-Length: 5\r\n${tail}hello`, 405, ['allow', /^GET, HEAD$/]],
  ['PUT', `PUT /index.html HTTP/1.1\r\nContent-Length: 1\r\n${tail}x`, 405, ['allow', /^GET, HEAD$/]],
  ['DELETE', `DELETE /index.html HTTP/1.1\r\n${tail}`, 405, ['allow', /^GET, HEAD$/]],
  ['OPTIONS *', `OPTIONS * HTTP/1.1\r\n${tail}`, 405, ['allow', /^GET, HEAD$/]],
  ['CONNECT', `CONNECT test:443 HTTP/1.1\r\n${tail}`, 405, ['allow', /^GET, HEAD$/]],
  ['an unknown method', `BREW / HTTP/1.1\r\n${tail}`, 400],
  ['HEAD', `HEAD / HTTP/1.1\r\n${tail}`, 200],
  ['a lower-case method', `get / HTTP/1.1\r\n${tail}`, 400],
  // Node's parser takes a line without a version as HTTP/0.9.
  ['no HTTP version', 'GET /\r\n\r\n', 200],
  ['an unknown HTTP version', `GET / HTTP/7.3\r\n${tail}`, 400],
  ['garbage bytes', '\x00\x01\x02\xff\r\n\r\n', 400],
  ['a header without a colon', `GET / HTTP/1.1\r\nNoColonHere\r\n${tail}`, 400],
  ['a control character in a header', `GET / HTTP/1.1\r\nX-Bad: a\x01b\r\n${tail}`, 400],
  ['a space before the colon', `GET / HTTP/1.1\r\nX-Bad : 1\r\n${tail}`, 400],
  ['two Content-Lengths', `GET / HTTP/1.1\r\nContent-Length: 1\r\nContent-Length: 2\r\n${tail}xx`, 400],
  ['a Content-Length that is not a number', `GET / HTTP/1.1\r\nContent-Length: abc\r\n${tail}`, 400],
  ['a broken chunked body', `GET / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n${tail}zz\r\n`, 400],
  ['a bad If-Modified-Since', `GET / HTTP/1.1\r\nIf-Modified-Since: yesterday\r\n${tail}`, 200],
  ['a bad Accept-Encoding', `GET / HTTP/1.1\r\nAccept-Encoding: gzip;q=abc;;,\r\n${tail}`, 200],
  ['a bare If-None-Match star', `GET / HTTP/1.1\r\nIf-None-Match: *\r\n${tail}`, 304],
  ['a WebSocket upgrade', `GET / HTTP/1.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nHost: test\r\n\r\n`, 200],
];

// Sends `raw` on a fresh connection; resolves with the status and headers
// of the answer, or null when none came (closed or 5 s of silence).
function ask(port, raw) {
  return new Promise((done) => {
    const socket = connect(port, '127.0.0.1');
    const chunks = [];
    let answered = false;
    const finish = () => {
      if (answered) return;
      answered = true;
      clearTimeout(timer);
      socket.destroy();
      const head = Buffer.concat(chunks).toString('latin1').split('\r\n\r\n', 1)[0];
      const [statusLine, ...lines] = head.split('\r\n');
      const m = /^HTTP\/1\.[01] (\d{3}) /.exec(statusLine ?? '');
      if (!m) return done(null);
      const headers = Object.fromEntries(lines.map((l) => {
        const at = l.indexOf(':');
        return [l.slice(0, at).trim().toLowerCase(), l.slice(at + 1).trim()];
      }));
      done({ status: Number(m[1]), headers });
    };
    const timer = setTimeout(finish, 5000);
    socket.on('data', (d) => {
      chunks.push(d);
      if (Buffer.concat(chunks).includes('\r\n\r\n')) finish();
    });
    socket.on('error', finish);
    socket.on('close', finish);
    socket.write(Buffer.from(raw, 'latin1'), () => {});
  });
}

// Starts `count` downloads of `target` and drops each after its first bytes.
async function abortDownloads(port, target, count) {
  await Promise.all(Array.from({ length: count }, () => new Promise((done) => {
    const socket = connect(port, '127.0.0.1');
    socket.on('data', () => socket.destroy());
    socket.on('close', done);
    socket.on('error', done);
    socket.write(get(target));
  })));
}

// How many descriptors the process holds open on `file` (Linux).
function openCount(pid, file) {
  const dir = `/proc/${pid}/fd`;
  return readdirSync(dir).filter((fd) => {
    try { return readlinkSync(path.join(dir, fd)) === file; } catch { return false; }
  }).length;
}

function startServer() {
  return new Promise((ok, fail) => {
    const child = spawn(process.execPath, [serveScript, root], {
      env: { ...process.env, HOST: '127.0.0.1', PORT: '0' },
      stdio: ['ignore', 'pipe', 'pipe'],
    });
    const output = { stdout: '', stderr: '' };
    child.stdout.on('data', (d) => {
      output.stdout += d;
      const m = /served at http:\/\/127\.0\.0\.1:(\d+)\//.exec(output.stdout);
      if (m) ok({ child, port: Number(m[1]), output });
    });
    child.stderr.on('data', (d) => { output.stderr += d; });
    child.on('exit', (code) => fail(new Error(`the server exited (${code}) before it listened:\n${output.stderr}`)));
  });
}

let failures = 0;
const server = await startServer();
let exited = null;
server.child.on('exit', (code, signal) => { exited = signal ?? code; });
try {
  for (const [what, raw, status, header] of CASES) {
    const answer = await ask(server.port, raw);
    let problem = null;
    if (!answer) problem = 'no answer';
    else if (answer.status !== status) problem = `status ${answer.status}, wanted ${status}`;
    else if (header && !header[1].test(answer.headers[header[0]] ?? '')) {
      problem = `${header[0]}: ${answer.headers[header[0]] ?? '(none)'}, wanted ${header[1]}`;
    }
    if (exited !== null) problem = `the server died (${exited})`;
    if (problem) ++failures;
    console.log(`${problem ? 'FAIL' : 'ok  '} ${what}${problem ? ': ' + problem : ''}`);
    if (exited !== null) break;
  }
  if (existsSync(`/proc/${server.child.pid}/fd`) && exited === null) {
    await abortDownloads(server.port, '/big.bin', 20);
    let open = openCount(server.child.pid, bigFile);
    for (let i = 0; i < 40 && open > 0; ++i) {
      await new Promise((ok) => setTimeout(ok, 50));
      open = openCount(server.child.pid, bigFile);
    }
    if (open > 0) ++failures;
    console.log(`${open ? 'FAIL' : 'ok  '} 20 downloads dropped mid-file${open ? `: ${open} still hold the file open` : ' leave no file open'}`);
  }
  const after = exited === null ? await ask(server.port, get('/index.html')) : null;
  const up = after?.status === 200;
  if (!up) ++failures;
  console.log(`${up ? 'ok  ' : 'FAIL'} the server still serves the page after ${CASES.length} hostile requests`);
} finally {
  server.child.kill();
  rmSync(scratch, { recursive: true, force: true });
}
console.log(failures ? `serve: ${failures} failed` : `serve: all ${CASES.length} requests answered`);
process.exit(failures ? 1 : 0);
