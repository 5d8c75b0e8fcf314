// Serves a folder of static files (the web build's site/) over HTTP.
//   node tools/web-serve.mjs FOLDER [--port N] [--host ADDRESS]
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.png': 'image/png',
};
const args = process.argv.slice(2);
let root = null, port = 8080, host = '127.0.0.1';
for (let i = 0; i < args.length; ++i) {
  if (args[i] === '--port') port = Number(args[++i]);
  else if (args[i] === '--host') host = args[++i];
  else root = args[i];
}
if (!root || !fs.existsSync(path.join(root, 'index.html'))) {
  console.error(`web-serve: ${root ?? '(no folder given)'} has no index.html; build it first (./play --web)`);
  process.exit(2);
}
if (!Number.isInteger(port) || port < 0 || port > 65535) {
  console.error(`web-serve: --port wants a number from 0 (any free port) to 65535`);
  process.exit(2);
}
root = path.resolve(root);
const server = http.createServer((req, res) => {
  const url = decodeURIComponent(new URL(req.url, 'http://x').pathname);
  const file = path.join(root, url.endsWith('/') ? url + 'index.html' : url);
  if (!file.startsWith(root + path.sep)) { res.writeHead(403).end(); return; }
  fs.stat(file, (error, st) => {
    if (error || !st.isFile()) { res.writeHead(404).end('not found'); return; }
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] ?? 'application/octet-stream',
                         'Content-Length': st.size, 'Cache-Control': 'no-cache' });
    fs.createReadStream(file).pipe(res);
  });
});
server.on('error', (e) => { console.error(`web-serve: cannot serve on ${host}:${port}: ${e.message}`); process.exit(1); });
server.listen(port, host, () => {
  console.log(`serving ${root} at http://${host === '0.0.0.0' ? '127.0.0.1' : host}:${server.address().port}/`);
});
