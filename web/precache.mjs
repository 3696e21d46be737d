// Writes the page's service worker (web/service-worker.js) into a built page's folder, with
// every other file of the folder and its SHA-256, and a version made of them all: the name of
// the worker's cache. Run by the browser build after every other file of the page is there.
//   node web/precache.mjs SITE
import { createHash } from 'node:crypto';
import { readFileSync, readdirSync, statSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const kWorker = 'service-worker.js';
const kMarker = 'const kBuild = null;';
const sha256 = (bytes) => createHash('sha256').update(bytes).digest('hex');

// Returns the version written.
export function writeServiceWorker(site) {
  const files = {};
  for (const name of readdirSync(site).sort()) {
    if (name !== kWorker && statSync(join(site, name)).isFile()) files[name] = sha256(readFileSync(join(site, name)));
  }
  const version = sha256(JSON.stringify(files)).slice(0, 16);
  const template = readFileSync(join(dirname(fileURLToPath(import.meta.url)), kWorker), 'utf8');
  if (!template.includes(kMarker)) throw new Error(`${kWorker} lacks the line ${kMarker}`);
  writeFileSync(join(site, kWorker), template.replace(kMarker, `const kBuild = ${JSON.stringify({ version, files })};`));
  return version;
}

if (import.meta.url === `file://${process.argv[1]}`) {
  if (process.argv.length !== 3) {
    console.error('usage: node web/precache.mjs SITE');
    process.exit(2);
  }
  console.log(`service worker of version ${writeServiceWorker(process.argv[2])}`);
}
