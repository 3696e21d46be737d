// A plain static server for the page: the files of one folder on 127.0.0.1, compressed with
// gzip when the browser takes it, with an ETag so that a file asked for again is answered "not
// modified". Used by tools/web.sh, the browser tests and the benchmark.
//   node web/serve.mjs --root build-web/site [--port 8080]
import { createServer } from 'node:http';
import { createHash } from 'node:crypto';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { gzipSync } from 'node:zlib';

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.ico': 'image/x-icon',
  '.webmanifest': 'application/manifest+json',
};

// Serves `root` on 127.0.0.1:`port` (0 picks a free port); resolves to the server once it
// listens. `server.serveFrom(folder)` serves another folder from then on (a rebuilt page).
// Each file is read, tagged and compressed once and kept, since a folder's files do not change
// while it is served.
export function serve(root, port) {
  let folder = resolve(root);
  const kept = new Map();
  async function answer(file) {
    if (!kept.has(file)) {
      const body = await readFile(file);
      kept.set(file, { body, gzip: null, tag: `"${createHash('sha256').update(body).digest('hex').slice(0, 32)}"` });
    }
    return kept.get(file);
  }
  const server = createServer(async (request, response) => {
    try {
      if (request.method !== 'GET' && request.method !== 'HEAD') {
        response.writeHead(405).end();
        return;
      }
      let path;
      try {
        path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
      } catch {
        response.writeHead(400, { 'Content-Type': 'text/plain' }).end('bad address\n');
        return;
      }
      const file = normalize(join(folder, path.endsWith('/') ? path + 'index.html' : path));
      if (!file.startsWith(folder + sep) || path.includes('\0')) {
        response.writeHead(403).end();
        return;
      }
      let entry;
      try {
        entry = await answer(file);
      } catch {
        response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
        return;
      }
      const headers = {
        'Content-Type': kTypes[extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-cache',
        'ETag': entry.tag,
        'Vary': 'Accept-Encoding',
      };
      if (request.headers['if-none-match'] === entry.tag) {
        response.writeHead(304, headers).end();
        return;
      }
      let body = entry.body;
      if (/\bgzip\b/.test(request.headers['accept-encoding'] || '')) {
        if (!entry.gzip) entry.gzip = gzipSync(entry.body, { level: 9 });
        body = entry.gzip;
        headers['Content-Encoding'] = 'gzip';
      }
      headers['Content-Length'] = body.length;
      response.writeHead(200, headers);
      response.end(request.method === 'HEAD' ? undefined : body);
    } catch (error) {
      if (!response.headersSent) response.writeHead(500, { 'Content-Type': 'text/plain' });
      response.end(`server error: ${error.message}\n`);
    }
  });
  server.serveFrom = (newRoot) => {
    folder = resolve(newRoot);
  };
  return new Promise((resolveListening, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolveListening(server));
  });
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const argument = (name, fallback) => {
    const at = process.argv.indexOf(name);
    return at > 0 && at + 1 < process.argv.length ? process.argv[at + 1] : fallback;
  };
  const server = await serve(argument('--root', '.'), Number(argument('--port', '8080')));
  console.log(`Serving the page at http://127.0.0.1:${server.address().port}/ (Ctrl+C ends it)`);
}
