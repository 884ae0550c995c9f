import { launchBrowser, openPage, serveSite, game } from './support.mjs';
const site = await serveSite();
const browser = await launchBrowser();
const g = game('win');
const lines = g.input.toString('utf8').split('\n');
const vps = [
  ['desk-term', { width: 1366, height: 768 }, '&view=terminal', false],
  ['desk-text', { width: 1366, height: 768 }, '&view=text', false],
  ['phone-up', { width: 390, height: 844, isMobile: true, hasTouch: true }, '', true],
  ['phone-side', { width: 844, height: 390, isMobile: true, hasTouch: true }, '', true],
  ['phone-side-term', { width: 844, height: 390, isMobile: true, hasTouch: true }, '&view=terminal', true],
];
for (const [name, vp, q, touch] of vps) {
  const { page, log } = await openPage(browser, site.origin, `?dice=${g.dice.join(',')}${q}`, vp);
  await page.waitForFunction(() => window.kovPage.waiting, { timeout: 20000 });
  const stop = Number(process.env.STOP || 40);
  for (let i = 0; i < stop; i++) {
    if (lines[i] !== '') await page.keyboard.type(lines[i]);
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => window.kovPage.waiting || window.kovPage.state === 'over', { timeout: 20000 });
  }
  await new Promise((r) => setTimeout(r, 300));
  await page.screenshot({ path: `/tmp/page-shots/${name}.png` });
  console.log(name, log.errors, await page.evaluate(() => window.kovPage.keys()));
  await page.close();
}
await browser.close();
site.close();
