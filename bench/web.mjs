// The web edition's start and size: the site's whole transfer (each file
// gzipped at level 9, as a static host would send it) and the time from
// navigation until a calculation is possible (the page's core ready), in
// headless Chromium, against the same page with a plain JavaScript module
// in place of the WebAssembly core (bench/web-baseline.js) and nothing
// preloaded; interleaved
// A B A B …, each visit in a fresh browser context with no cache.
// Usage: node bench/web.mjs SITE [RUNS-EACH]
import { cpSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { launch, serve } from '../tests/web/harness.mjs';

const [site, runs = '15'] = process.argv.slice(2);
const baseline = mkdtempSync(join(tmpdir(), 'fuelcalc-bench-'));
cpSync(site, baseline, { recursive: true });
cpSync(new URL('web-baseline.js', import.meta.url), join(baseline, 'main.js'));
for (const name of ['fuelcalc-core.wasm', 'sw.js']) rmSync(join(baseline, name));
const baselinePage = join(baseline, 'index.html');
writeFileSync(baselinePage, readFileSync(baselinePage, 'utf8').replace(/<link rel="preload"[^>]*>\n/, ''));

const transfer = (folder, names) =>
    names.reduce((sum, name) => sum + gzipSync(readFileSync(join(folder, name)), { level: 9 }).length, 0);
const siteFiles = readdirSync(site);
const firstVisit = ['index.html', 'style.css', 'main.js', 'manifest.webmanifest', 'fuelcalc-core.wasm'];

const sizes = {
    site: transfer(site, siteFiles),
    firstVisit: transfer(site, firstVisit),
    core: transfer(site, ['fuelcalc-core.wasm']),
    baseline: transfer(baseline, readdirSync(baseline)),
};

const browser = await launch('chromium');
const servers = { page: await serve(site), baseline: await serve(baseline) };
const times = { page: [], baseline: [] };
async function visit(which) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setCacheEnabled(false);
    await page.evaluateOnNewDocument(() => {
        new MutationObserver((_, observer) => {
            if (document.documentElement?.dataset.core === 'ready') {
                window.readyAt = performance.now();
                observer.disconnect();
            }
        }).observe(document, { attributes: true, subtree: true, childList: true });
    });
    await page.goto(servers[which].url);
    await page.waitForFunction(() => window.readyAt !== undefined);
    times[which].push(await page.evaluate(() => window.readyAt));
    await context.close();
}
try {
    await visit('page'); // warm-up: the browser's own first start
    await visit('baseline');
    times.page.length = times.baseline.length = 0;
    for (let i = 0; i < Number(runs); ++i) {
        await visit('page');
        await visit('baseline');
    }
} finally {
    servers.page.stop();
    servers.baseline.stop();
    await browser.close();
    rmSync(baseline, { recursive: true, force: true });
}
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const kb = (bytes) => `${(bytes / 1024).toFixed(1)} KB`;
console.log(`whole site, gzip: ${kb(sizes.site)} (${siteFiles.length} files)`);
console.log(`first visit's page, style, module, manifest and core, gzip: ${kb(sizes.firstVisit)}`);
console.log(`WebAssembly core alone, gzip: ${kb(sizes.core)}`);
console.log(`same page without WebAssembly, gzip: ${kb(sizes.baseline)}`);
const [a, b] = [median(times.page), median(times.baseline)];
console.log(`navigation to calculation possible, median of ${runs}: page ${a.toFixed(1)} ms, ` +
            `without WebAssembly ${b.toFixed(1)} ms, ratio ${(a / b).toFixed(2)}`);
