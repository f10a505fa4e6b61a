// The web edition's picture for the README: a phone after 7.5 / 300 / 500.
// Usage: node docs/screenshot-web.mjs SITE OUTPUT.png
import { PHONE, fill, launch, open, serve } from '../tests/web/harness.mjs';

const [site, output] = process.argv.slice(2);
const browser = await launch('chromium');
const server = await serve(site);
try {
    const page = await browser.newPage();
    await page.setViewport({ ...PHONE, deviceScaleFactor: 2 });
    await open(page, server.url);
    await fill(page, '7.5', '300', '500');
    await page.click('#按钮1');
    await page.evaluate(() => document.activeElement.blur());
    await page.waitForFunction(() => document.getElementById('编辑框6').value === '0.6');
    await page.screenshot({ path: output, fullPage: true });
} finally {
    server.stop();
    await browser.close();
}
