// What the scripts that drive brindle-server's admin page in headless Chromium share: their
// settings from the environment, the browser (or the skip when it cannot start), the checks they
// print, signing in and answering a thread.
//
// Exit status of every script: 0 passed, 1 failed, 77 Chromium cannot start here.
import { chromium } from 'playwright-core';
import { existsSync, mkdirSync } from 'node:fs';

export const skipped = 77;

export function env(name) {
  const value = process.env[name];
  if (!value) { console.error(`admin-page: ${name} is not set`); process.exit(1); }
  return value;
}

export function check(condition, what) {
  if (!condition) throw new Error(`not so: ${what}`);
  console.log(`ok: ${what}`);
}

// Debian's chromium (BRINDLE_CHROMIUM names another); exits with `skipped` where it cannot start.
export async function launchChromium() {
  const executablePath = process.env.BRINDLE_CHROMIUM || '/usr/bin/chromium';
  if (!existsSync(executablePath)) {
    console.log(`admin-page: SKIP: no Chromium at ${executablePath} (scripts/bootstrap installs Debian's chromium)`);
    process.exit(skipped);
  }
  try {
    return await chromium.launch({
      executablePath,
      headless: true,
      // Root (as in CI containers) cannot use Chromium's sandbox.
      args: process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [],
      timeout: 30000,
    });
  } catch (error) {
    console.log(`admin-page: SKIP: Chromium cannot start here: ${String(error.message).split('\n')[0]}`);
    process.exit(skipped);
  }
}

// Phone-sized, as an administrator answering on the way would see it.
export async function phonePage(browser, shots) {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 2 });
  context.setDefaultTimeout(15000);
  mkdirSync(shots, { recursive: true });
  return { context, page: await context.newPage() };
}

// From a page that shows the sign-in form to the feedback threads.
export async function signIn(page, base, token) {
  await page.fill('#token', token);
  await Promise.all([page.waitForURL(`${base}/admin`), page.click('button[type=submit]')]);
  check(await page.locator('h1').innerText() === 'Feedback', 'signing in opens the feedback threads');
}

// On an open thread: sends the answer with the form and sees it listed as the latest message.
export async function answerThread(page, base, player, answer) {
  await page.fill('textarea[name="text"]', answer);
  const [response] = await Promise.all([
    page.waitForResponse((r) => r.url().endsWith(`/admin/thread/${player}`) && r.request().method() === 'GET'),
    page.click('form.reply button[type=submit]'),
  ]);
  check(response.status() === 200 && response.request().redirectedFrom()?.method() === 'POST', 'the answer is posted and the thread shown again');
  await page.waitForLoadState();
  check(await page.locator('ol.chat li.admin p').last().innerText() === answer, 'the answer is listed in the conversation');
}

// Runs `steps(browser)`, closing the browser after it; a failure exits with status 1.
export async function drive(steps) {
  const browser = await launchChromium();
  try {
    await steps(browser);
    await browser.close();
  } catch (error) {
    console.error(`admin-page: FAILED: ${error.stack || error}`);
    await browser.close().catch(() => {});
    process.exit(1);
  }
}
