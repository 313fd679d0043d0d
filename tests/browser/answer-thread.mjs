// Answers one player's feedback on brindle-server's admin page in headless Chromium, as an
// administrator would: signs in, opens the thread of the player of that name from the list,
// finds the player's message there, sends the answer with the form and takes a screenshot.
// Started by the journey TwoClients, which then looks for the answer in the player's game.
//
// Environment: BRINDLE_BASE (http://127.0.0.1:PORT), BRINDLE_ADMIN_TOKEN, BRINDLE_PLAYER_NAME,
// BRINDLE_PLAYER_MESSAGE (the player's message the thread holds), BRINDLE_ANSWER, BRINDLE_SHOT
// (a PNG file), BRINDLE_CHROMIUM. Exit status as in admin-browser.mjs.
import { answerThread, check, drive, env, phonePage, signIn } from './admin-browser.mjs';
import { dirname } from 'node:path';

const base = env('BRINDLE_BASE');
const token = env('BRINDLE_ADMIN_TOKEN');
const playerName = env('BRINDLE_PLAYER_NAME');
const message = env('BRINDLE_PLAYER_MESSAGE');
const answer = env('BRINDLE_ANSWER');
const shot = env('BRINDLE_SHOT');

await drive(async (browser) => {
  const { page } = await phonePage(browser, dirname(shot));
  const response = await page.goto(`${base}/admin`);
  check(response.status() === 401, 'the admin page asks for the token first');
  await signIn(page, base, token);

  // The player's name exactly, not a name that merely holds it.
  const links = page.locator('ul.threads a');
  const ofPlayer = [];
  for (let i = 0; i < await links.count(); ++i)
    if (await links.nth(i).locator('.who').innerText() === playerName) ofPlayer.push(links.nth(i));
  check(ofPlayer.length === 1, `${playerName}'s thread is listed once`);
  const thread = ofPlayer[0];
  check(await thread.locator('.waiting').count() === 1, `${playerName}'s thread is waiting for an answer`);
  const href = await thread.getAttribute('href');
  const player = href.slice('/admin/thread/'.length);
  await Promise.all([page.waitForURL(`${base}${href}`), thread.click()]);
  check(await page.locator('ol.chat li.player p').last().innerText() === message, `the thread holds ${playerName}'s message`);

  await answerThread(page, base, player, answer);
  await page.screenshot({ path: shot, fullPage: true });
  console.log(`answer-thread: ${playerName} (server id ${player}) answered; screenshot ${shot}`);
});
