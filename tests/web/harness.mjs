// What every web test shares: the site served on 127.0.0.1 by Python's
// http.server, as `scripts/run --web` serves it, and Debian's Chromium or
// Firefox ESR, headless, driven by puppeteer-core, drawing with the faces
// fonts.conf names, in a profile and font cache of the test's own.

import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

export const here = fileURLToPath(new URL('.', import.meta.url));

export class Failure extends Error {}
export function check(condition, message) {
    if (!condition) throw new Failure(message);
}

// A static server on a free port; resolves to its address once it listens.
export function serve(site) {
    // Unbuffered (-u): the line that names the port comes at once, not when
    // the server exits.
    const server = spawn('python3', ['-u', '-m', 'http.server', '--bind', '127.0.0.1', '0'], {
        cwd: site,
        stdio: ['ignore', 'pipe', 'ignore'], // no request log
    });
    return new Promise((resolve, reject) => {
        let said = '';
        server.stdout.on('data', (chunk) => {
            said += chunk;
            const port = /port (\d+)/.exec(said);
            if (port) resolve({ url: `http://127.0.0.1:${port[1]}/`, stop: () => server.kill() });
        });
        server.on('exit', (code) => reject(new Error(`http.server exited (${code})`)));
    });
}

export const PHONE = { width: 360, height: 740, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

export async function launch(name) {
    const home = mkdtempSync(join(tmpdir(), 'fuelcalc-web-'));
    const env = {
        ...process.env,
        FONTCONFIG_FILE: join(here, 'fonts.conf'),
        XDG_CACHE_HOME: join(home, 'cache'),
        XDG_CONFIG_HOME: join(home, 'config'),
        HOME: home,
        LANG: 'zh_CN.UTF-8',
    };
    const options =
        name === 'firefox'
            ? {
                  browser: 'firefox',
                  executablePath: '/usr/bin/firefox-esr',
                  extraPrefsFirefox: { 'intl.accept_languages': 'zh-CN' },
              }
            : {
                  browser: 'chrome',
                  executablePath: '/usr/bin/chromium',
                  args: [
                      // As root on a machine with no user namespaces for it.
                      '--no-sandbox',
                      '--disable-gpu',
                      // Nothing but the page: no calls home, which a closed
                      // network answers slowly.
                      '--disable-background-networking',
                      '--disable-component-update',
                      '--disable-sync',
                      '--no-first-run',
                      '--lang=zh-CN',
                  ],
              };
    const browser = await puppeteer.launch({ ...options, headless: true, env, userDataDir: join(home, 'profile') });
    const close = browser.close.bind(browser);
    browser.close = async () => {
        await close();
        rmSync(home, { recursive: true, force: true });
    };
    return browser;
}

// The boxes' texts by name.
export async function values(page) {
    return page.evaluate(() =>
        Object.fromEntries(
            ['编辑框2', '编辑框3', '编辑框4', '编辑框5', '编辑框6'].map((id) => [id, document.getElementById(id).value]),
        ),
    );
}

// Types into the three input boxes, replacing what they hold.
export async function fill(page, price, money, distance) {
    for (const [id, text] of [
        ['编辑框2', price],
        ['编辑框3', money],
        ['编辑框4', distance],
    ]) {
        await page.$eval(`#${id}`, (box) => (box.value = ''));
        await page.type(`#${id}`, text);
    }
}

// Opens the page and waits until its core has loaded.
export async function open(page, url) {
    await page.goto(url);
    await page.waitForSelector('html[data-core="ready"]');
}

// Presses a button (taps it on a touch screen); the command has run when
// this returns.
export async function press(page, id) {
    if (page.viewport()?.hasTouch) await page.tap(`#${id}`);
    else await page.click(`#${id}`);
    await settle(page);
}

// Lets the page finish what an event started.
export const settle = (page) => page.evaluate(() => new Promise((done) => setTimeout(done)));
