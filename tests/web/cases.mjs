// The web edition's cases, one browser and one case per run:
//   node cases.mjs chromium|firefox CASE SITE
// A case that fails prints what it saw and exits 1.

import { cpSync, mkdtempSync, readFileSync, rmSync, utimesSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { PHONE, check, fill, here, launch, open, press, serve, settle, values } from './harness.mjs';

const [browserName, caseName, site] = process.argv.slice(2);

// WCAG's contrast ratio of two CSS colours given as rgb()/rgba().
function luminance(colour) {
    const [r, g, b] = colour.match(/[\d.]+/g).slice(0, 3).map(Number).map((c) => {
        const s = c / 255;
        return s <= 0.04045 ? s / 12.92 : ((s + 0.055) / 1.055) ** 2.4;
    });
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
}
const contrast = (a, b) => {
    const [hi, lo] = [luminance(a), luminance(b)].sort((x, y) => y - x);
    return (hi + 0.05) / (lo + 0.05);
};

// The colours a control is drawn in: its text, its frame, and what lies
// behind it (its own background, or the page's where it has none).
const colours = (page, selector) =>
    page.$eval(selector, (element) => {
        const style = getComputedStyle(element);
        const opaque = (c) => c !== 'transparent' && !/rgba\(.*,\s*0\)$/.test(c);
        let behind = element;
        while (behind && !opaque(getComputedStyle(behind).backgroundColor)) behind = behind.parentElement;
        const page = getComputedStyle(element.parentElement.closest('main') ?? document.body);
        let pageBehind = document.body;
        const pageColour = opaque(getComputedStyle(pageBehind).backgroundColor)
            ? getComputedStyle(pageBehind).backgroundColor
            : getComputedStyle(document.documentElement).backgroundColor;
        void page;
        return {
            text: style.color,
            frame: style.borderTopColor,
            frameWidth: parseFloat(style.borderTopWidth),
            background: behind ? getComputedStyle(behind).backgroundColor : pageColour,
            page: pageColour,
        };
    });

const cases = {
    // Calculate and Clear, ∞ and 无效, full-width digits: the same texts as
    // the desktop program.
    async commands(page, { url, requests }) {
        await open(page, url);
        const table = [
            [['7.5', '300', '500'], { 编辑框5: '8', 编辑框6: '0.6' }],
            [['７．５', '３００元', '５００ 公里'], { 编辑框5: '8', 编辑框6: '0.6' }],
            [['7.5', '300', '0'], { 编辑框5: '∞', 编辑框6: '∞' }],
            [['7.5', '-300', '0'], { 编辑框5: '-∞', 编辑框6: '-∞' }],
            [['7.5', '三百', '500'], { 编辑框5: '无效', 编辑框6: '无效' }],
            [['', '300', '500'], { 编辑框5: '无效', 编辑框6: '0.6' }],
            [['0', '0', '0'], { 编辑框5: '无效', 编辑框6: '无效' }],
            [['1,234', '1,234', '100'], { 编辑框5: '1', 编辑框6: '12.34' }],
        ];
        for (const [typed, expected] of table) {
            await fill(page, ...typed);
            await press(page, '按钮1');
            const seen = await values(page);
            for (const [id, text] of Object.entries(expected))
                check(seen[id] === text, `${typed.join(' / ')}: ${id} shows '${seen[id]}', not '${text}'`);
        }
        check(
            (await page.$eval('#播报', (e) => e.textContent)) === '百公里油耗 1 升/百公里，每公里耗费 12.34 元/公里',
            `the announcement says '${await page.$eval('#播报', (e) => e.textContent)}'`,
        );
        await press(page, '按钮2');
        const cleared = await values(page);
        check(Object.values(cleared).every((t) => t === ''), `Clear left ${JSON.stringify(cleared)}`);
        check((await page.$eval('#播报', (e) => e.textContent)) === '', 'Clear left the announcement');
        const readOnly = await page.$$eval('#编辑框5, #编辑框6', (es) => es.map((e) => e.readOnly));
        check(readOnly.every(Boolean), 'a result box can be typed in');

        // Stateless: nothing kept, nothing asked of anyone but the page's
        // host, and no script but the page's own runs.
        const kept = await page.evaluate(() => ({ cookies: document.cookie, stored: localStorage.length + sessionStorage.length }));
        check(kept.cookies === '' && kept.stored === 0, `the page kept ${JSON.stringify(kept)}`);
        const foreign = requests.filter((address) => !address.startsWith(url));
        check(foreign.length === 0, `the page asked for ${foreign.join(' ')}`);
        const inlineRan = await page.evaluate(() => {
            const script = document.createElement('script');
            script.textContent = 'window.inlineRan = true';
            document.head.append(script);
            return window.inlineRan === true;
        });
        check(!inlineRan, 'an inline script ran: the Content-Security-Policy does not hold');
    },

    // A figure too long for its box shows rounded; the box keeps it exact
    // underneath: with the focus, in the tool tip, for screen readers.
    async exact(page, { url }) {
        await page.setViewport(PHONE);
        await open(page, url);
        await fill(page, '7', '100', '3');
        await press(page, '按钮1');
        const perKm = String(100 / 3);
        const per100 = String((Number(perKm) * 100) / 7);
        for (const [id, figure, unit, described] of [
            ['编辑框6', perKm, '元/公里', '精确6'],
            ['编辑框5', per100, '升/百公里', '精确5'],
        ]) {
            const shown = await page.$eval(`#${id}`, (e) => e.value);
            const digits = shown.replace(/[^0-9]/g, '').replace(/^0+/, '').length;
            const rounded = String(Number(Number(figure).toPrecision(digits)));
            check(shown.length < figure.length && shown === rounded,
                  `${id} shows '${shown}' for ${figure}, not that figure rounded to ${digits} digits ('${rounded}')`);
            check((await page.$eval(`#${id}`, (e) => e.title)) === `${figure} ${unit}`, `${id}: tool tip`);
            check((await page.$eval(`#${described}`, (e) => e.textContent)) === `${figure} ${unit}`,
                  `${id}: description`);
            await page.focus(`#${id}`);
            check((await page.$eval(`#${id}`, (e) => e.value)) === figure, `${id} with the focus is not ${figure}`);
            const copied = await page.$eval(`#${id}`, (box) => {
                const data = new DataTransfer();
                box.dispatchEvent(new ClipboardEvent('copy', { clipboardData: data, bubbles: true, cancelable: true }));
                return data.getData('text/plain') || box.value.substring(box.selectionStart, box.selectionEnd);
            });
            check(copied === figure, `${id}: copying gives '${copied}'`);
            await page.focus('#编辑框2');
            check((await page.$eval(`#${id}`, (e) => e.value)) === shown, `${id} after the focus left`);
        }
        // Calculate reads the cost per km as it is, not as shown.
        await press(page, '按钮1');
        check((await values(page)).编辑框6 !== perKm || (await page.$eval('#编辑框6', (e) => e.title)) === `${perKm} 元/公里`,
              'a second Calculate changed the cost per km');
    },

    // A phone at the pump: one column with no sideways scrolling, boxes and
    // buttons a thumb hits, the number pad, Enter to move on and calculate,
    // and Enter left to the input method while it composes.
    async phone(page, { url }) {
        for (const width of [320, 360, 430]) {
            await page.setViewport({ ...PHONE, width });
            await open(page, url);
            const scroll = await page.evaluate(() => document.documentElement.scrollWidth);
            check(scroll <= width, `at ${width} px the page is ${scroll} px wide`);
        }
        const targets = await page.$$eval('input, button', (es) =>
            es.map((e) => {
                const r = e.getBoundingClientRect();
                return { id: e.id, width: r.width, height: r.height, font: parseFloat(getComputedStyle(e).fontSize) };
            }),
        );
        for (const t of targets) {
            check(t.width >= 48 && t.height >= 48, `${t.id} is ${t.width}×${t.height} CSS px`);
            check(t.font >= 16, `${t.id}'s text is ${t.font} px`);
        }
        const hints = await page.$$eval('#编辑框2, #编辑框3, #编辑框4', (es) =>
            es.map((e) => `${e.inputMode}/${e.enterKeyHint}`));
        check(hints.join(' ') === 'decimal/next decimal/next decimal/go', `input modes: ${hints.join(' ')}`);

        await page.tap('#编辑框2');
        await page.keyboard.type('7.5');
        // Enter while composing confirms the input method's text and nothing else.
        for (const composing of [{ isComposing: true }, { keyCode: 229 }]) {
            const moved = await page.$eval('#编辑框2', (box, init) => {
                box.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', bubbles: true, cancelable: true, ...init }));
                return document.activeElement.id;
            }, composing);
            check(moved === '编辑框2', `Enter while composing (${JSON.stringify(composing)}) moved to ${moved}`);
        }
        await page.keyboard.press('Enter');
        await page.keyboard.type('300');
        await page.keyboard.press('Enter');
        await page.keyboard.type('500');
        check((await page.evaluate(() => document.activeElement.id)) === '编辑框4', 'Enter did not move to 编辑框4');
        await page.keyboard.press('Enter');
        await settle(page);
        const seen = await values(page);
        check(seen.编辑框2 === '7.5' && seen.编辑框3 === '300' && seen.编辑框4 === '500',
              `typed with Enter between: ${JSON.stringify(seen)}`);
        check(seen.编辑框5 === '8' && seen.编辑框6 === '0.6', `Enter in 编辑框4 gave ${seen.编辑框5} and ${seen.编辑框6}`);
    },

    // A second visit with no network: the service worker has the files.
    // A new release's worker drops the old release's files.
    async offline(page, { url, server, copy }) {
        await open(page, url);
        await page.evaluate(() => navigator.serviceWorker.ready);
        await page.reload();
        await page.waitForSelector('html[data-core="ready"]');
        check(await page.evaluate(() => navigator.serviceWorker.controller !== null), 'no service worker controls the page');
        const first = await page.evaluate(() => caches.keys());
        check(first.length === 1 && /^fuelcalc-[0-9a-f]{16}$/.test(first[0]), `caches: ${first}`);

        // A new release: one file changed, so the cache's name changed. Its
        // time is a minute on, so that a check for a newer worker is never
        // told "not modified" (http.server compares whole seconds); the page
        // checks again each second until the new worker is in charge (in a
        // clean Debian 13 root Firefox once kept the old one for 15 s).
        const worker = join(copy, 'sw.js');
        writeFileSync(worker, readFileSync(worker, 'utf8').replace(first[0], 'fuelcalc-0123456789abcdef'));
        const later = new Date(Date.now() + 60000);
        utimesSync(worker, later, later);
        await page
            .waitForFunction(
                async () => {
                    if ((await caches.keys()).join() === 'fuelcalc-0123456789abcdef') return true;
                    await (await navigator.serviceWorker.getRegistration()).update().catch(() => {});
                    return false;
                },
                { timeout: 15000, polling: 1000 },
            )
            .catch(() => {});
        const second = await page.evaluate(() => caches.keys());
        check(second.join() === 'fuelcalc-0123456789abcdef', `after the new release, caches: ${second}`);

        server.stop();
        await page.reload();
        await page.waitForSelector('html[data-core="ready"]');
        await fill(page, '7.5', '300', '500');
        await press(page, '按钮1');
        const seen = await values(page);
        check(seen.编辑框5 === '8' && seen.编辑框6 === '0.6', `offline: ${seen.编辑框5} and ${seen.编辑框6}`);
    },

    // Chromium would offer to install it: the manifest, its icons and the
    // service worker are all it asks for.
    async installable(page, { url }) {
        await open(page, url);
        await page.evaluate(() => navigator.serviceWorker.ready);
        const cdp = await page.createCDPSession();
        const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
        check(installabilityErrors.length === 0, `installability errors: ${JSON.stringify(installabilityErrors)}`);
        const manifest = await cdp.send('Page.getAppManifest');
        check(manifest.errors.length === 0, `manifest errors: ${JSON.stringify(manifest.errors)}`);
        const parsed = JSON.parse(manifest.data);
        check(parsed.lang === 'zh-CN' && parsed.name === '百公里耗油计算器' && parsed.display === 'standalone',
              `manifest: ${manifest.data}`);
    },

    // Light, dark and forced colours: every text and every frame keeps its
    // contrast against what lies behind it.
    async colours(page, { url }) {
        await open(page, url);
        await fill(page, '7.5', '300', '500');
        await press(page, '按钮1');
        const cdp = await page.createCDPSession(); // puppeteer has no forced colours
        for (const scheme of [
            [{ name: 'prefers-color-scheme', value: 'light' }],
            [{ name: 'prefers-color-scheme', value: 'dark' }],
            [{ name: 'forced-colors', value: 'active' }, { name: 'prefers-color-scheme', value: 'dark' }],
            [{ name: 'forced-colors', value: 'active' }, { name: 'prefers-color-scheme', value: 'light' }],
        ]) {
            await cdp.send('Emulation.setEmulatedMedia', { features: scheme });
            const name = scheme.map((f) => f.value).join(' ');
            const pageColours = await colours(page, 'h1');
            if (scheme[0].value === 'dark')
                check(luminance(pageColours.page) < 0.1, `${name}: the page is ${pageColours.page}`);
            for (const [selector, least] of [
                ['h1', 4.5], ['#标签1', 4.5], ['#编辑框1', 4.5], ['#标签6', 4.5],
                ['#编辑框2', 4.5], ['#按钮1', 4.5], ['#编辑框5', 3], // 29 px: large text
            ]) {
                const c = await colours(page, selector);
                const ratio = contrast(c.text, c.background);
                check(ratio >= least, `${name}: ${selector} text ${c.text} on ${c.background} is ${ratio.toFixed(2)}:1`);
            }
            for (const selector of ['#编辑框2', '#编辑框5', '#按钮1']) {
                const c = await colours(page, selector);
                const against = selector === '#按钮1' ? Math.max(contrast(c.frame, c.page), contrast(c.background, c.page)) : contrast(c.frame, c.page);
                check(c.frameWidth >= 1 && against >= 3,
                      `${name}: ${selector}'s frame ${c.frame} (${c.frameWidth} px) on ${c.page} is ${against.toFixed(2)}:1`);
            }
        }
    },

    // What a screen reader reads: each box named by its caption, each result
    // with its unit and its exact figure, the results said when they change,
    // the instructions as text.
    async screenreader(page, { url }) {
        await open(page, url);
        await fill(page, '7', '100', '3');
        await press(page, '按钮1');
        const cdp = await page.createCDPSession();
        const { nodes } = await cdp.send('Accessibility.getFullAXTree');
        const textboxes = nodes
            .filter((n) => n.role?.value === 'textbox')
            .map((n) => ({ name: n.name?.value, description: n.description?.value ?? '', value: n.value?.value ?? '' }));
        const names = textboxes.map((t) => t.name);
        const expected = ['油价(元/升)', '加了多少钱油(元)', '行驶里程(公里)', '百公里油耗 升/百公里', '每公里耗费 元/公里'];
        check(JSON.stringify(names) === JSON.stringify(expected), `text boxes named ${JSON.stringify(names)}`);
        check(textboxes[4].description === `${100 / 3} 元/公里`, `每公里耗费 is described as '${textboxes[4].description}'`);
        check(textboxes[3].description === `${((100 / 3) * 100) / 7} 升/百公里`,
              `百公里油耗 is described as '${textboxes[3].description}'`);
        const buttons = nodes.filter((n) => n.role?.value === 'button').map((n) => n.name?.value);
        check(buttons.join() === '计算,清空重算', `buttons: ${buttons}`);
        const live = nodes.find((n) => n.properties?.some((p) => p.name === 'live' && p.value.value === 'polite'));
        check(live !== undefined, 'no polite live region');
        const region = await page.$eval('#播报', (e) => e.textContent);
        check(region === `百公里油耗 ${((100 / 3) * 100) / 7} 升/百公里，每公里耗费 ${100 / 3} 元/公里`,
              `the live region says '${region}'`);
        const text = nodes.filter((n) => n.role?.value === 'StaticText').map((n) => n.name?.value).join('');
        check(text.includes('到原加油站原枪再次加满燃油，记下现在的公里数。'), 'the instructions are not read');
    },

    // axe-core's rules, in the light and the dark scheme, after a calculation.
    async axe(page, { url, browserName }) {
        await open(page, url);
        await fill(page, '7', '100', '3');
        await press(page, '按钮1');
        const source = readFileSync(join(here, 'node_modules/axe-core/axe.min.js'), 'utf8');
        for (const scheme of ['light', 'dark']) {
            if (browserName === 'chromium') await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: scheme }]);
            else if (scheme === 'dark') break; // Firefox's driver has no colour-scheme emulation
            const violations = await page.evaluate(
                `${source}; axe.run({ runOnly: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa', 'best-practice'] })
                    .then((r) => r.violations.map((v) => v.id + ': ' + v.nodes.map((n) => n.target).join(' ')))`,
            );
            check(violations.length === 0, `axe in the ${scheme} scheme:\n${violations.join('\n')}`);
        }
    },

    // Lighthouse's mobile audit, on this Chromium. Of its performance
    // category only the layout's stillness is checked: its other weighted
    // audits are times (first paint, largest paint, blocking time, speed
    // index), which a loaded machine stretches (once the blocking time came
    // to 870 ms beside other tests and failed the case). They are printed;
    // bench/web.mjs measures the start against a baseline.
    async lighthouse(page, { url, browser }) {
        const { default: lighthouse } = await import('lighthouse');
        const port = Number(new URL(browser.wsEndpoint()).port);
        const result = await lighthouse(url, {
            port,
            output: 'json',
            logLevel: 'error',
            onlyCategories: ['performance', 'accessibility', 'best-practices'],
        });
        const scores = Object.fromEntries(
            Object.entries(result.lhr.categories).map(([id, category]) => [id, Math.round(category.score * 100)]),
        );
        console.log(`Lighthouse: ${JSON.stringify(scores)}`);
        const { performance, ...judged } = result.lhr.categories;
        const shortOf = (refs) =>
            refs
                .filter((ref) => ref.weight > 0)
                .map((ref) => result.lhr.audits[ref.id])
                .filter((audit) => audit.score !== null && audit.score < 1)
                .map((audit) => `${audit.id}: ${audit.title} (${audit.displayValue ?? audit.score})`);
        const times = shortOf(performance.auditRefs.filter((ref) => ref.id !== 'cumulative-layout-shift'));
        if (times.length > 0) console.log(`Times short of full marks here (not checked):\n${times.join('\n')}`);
        const failed = [
            ...Object.values(judged).flatMap((category) => shortOf(category.auditRefs)),
            ...shortOf(performance.auditRefs.filter((ref) => ref.id === 'cumulative-layout-shift')),
        ];
        check(failed.length === 0 && scores.accessibility === 100 && scores['best-practices'] === 100,
              `Lighthouse scores ${JSON.stringify(scores)}; failed audits:\n${failed.join('\n')}`);
    },
};

const browser = await launch(browserName);
const copy = mkdtempSync(join(tmpdir(), 'fuelcalc-site-'));
cpSync(site, copy, { recursive: true });
const server = await serve(copy);
let status = 0;
try {
    const page = await browser.newPage();
    const messages = [];
    page.on('console', (m) => messages.push(`console ${m.type()}: ${m.text()}`));
    page.on('pageerror', (e) => messages.push(`page error: ${e.message}`));
    const requests = [];
    page.on('request', (request) => requests.push(request.url()));
    const run = cases[caseName];
    check(run !== undefined, `no case '${caseName}'`);
    await run(page, { url: server.url, server, copy, browser, browserName, requests });
    // The Content-Security-Policy's own report of the script it stopped.
    const errors = messages.filter(
        (m) => (m.startsWith('page error') || m.startsWith('console error')) && !/Content.Security.Policy/i.test(m),
    );
    check(errors.length === 0, `the page reported:\n${errors.join('\n')}`);
    console.log(`ok: ${caseName} in ${browserName}`);
} catch (error) {
    console.error(`FAIL: ${caseName} in ${browserName}: ${error instanceof Error ? error.message : error}`);
    if (!(error instanceof Error && error.constructor.name === 'Failure')) console.error(error.stack);
    status = 1;
} finally {
    server.stop();
    await browser.close();
    rmSync(copy, { recursive: true, force: true });
}
process.exit(status);
