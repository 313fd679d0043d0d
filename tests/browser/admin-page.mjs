// Drives brindle-server's admin page in headless Chromium. Started by the C++ test
// AdminPageInChromium, which has put a service on loopback with a player whose feedback holds
// markup, and checks the database afterwards.
//
// Environment: BRINDLE_BASE (http://127.0.0.1:PORT), BRINDLE_ADMIN_TOKEN, BRINDLE_PLAYER (server id),
// BRINDLE_PLAYER_NAME, BRINDLE_ANSWER (the answer to send), BRINDLE_WRONG_TOKEN, BRINDLE_SHOTS (a folder),
// BRINDLE_CHROMIUM (default /usr/bin/chromium). Exit status as in admin-browser.mjs.
import { answerThread, check, drive, env, phonePage, signIn } from './admin-browser.mjs';
import { join } from 'node:path';

const base = env('BRINDLE_BASE');
const token = env('BRINDLE_ADMIN_TOKEN');
const player = env('BRINDLE_PLAYER');
const playerName = env('BRINDLE_PLAYER_NAME');
const answer = env('BRINDLE_ANSWER');
const wrongToken = env('BRINDLE_WRONG_TOKEN');
const shots = env('BRINDLE_SHOTS');

await drive(async (browser) => {
  const { context, page } = await phonePage(browser, shots);

  // Without a token: 401 and the sign-in form, for a browser and for a script alike.
  let response = await page.goto(`${base}/admin`);
  check(response.status() === 401, 'the admin page without a token answers 401');
  check(await page.locator('form[action="/admin/signin"] input[name="token"]').count() === 1, 'the 401 page is the sign-in form');
  const bare = await fetch(`${base}/admin/thread/${player}`);
  check(bare.status === 401, 'a thread without a token answers 401');
  const wrongBearer = await fetch(`${base}/admin`, { headers: { Authorization: `Bearer ${wrongToken}` } });
  check(wrongBearer.status === 401, 'a wrong Bearer token answers 401');

  // A wrong token in the form is refused; the right one signs in and lands on the threads.
  await page.fill('#token', wrongToken);
  [response] = await Promise.all([page.waitForResponse((r) => r.url().endsWith('/admin/signin')), page.click('button[type=submit]')]);
  check(response.status() === 401, 'a wrong token in the sign-in form answers 401');
  await signIn(page, base, token);
  const cookies = await context.cookies(`${base}/admin`);
  const session = cookies.find((c) => c.name === 'brindle_admin');
  check(session && session.httpOnly && session.sameSite === 'Strict' && session.expires > Date.now() / 1000,
        'the session cookie is HttpOnly, SameSite=Strict and expiring');

  // The player's markup is text: no element made from it, and the characters shown as written.
  const thread = page.locator(`a[href="/admin/thread/${player}"]`);
  check(await thread.count() === 1, "the player's thread is listed");
  check((await thread.innerText()).includes(playerName), "the thread shows the player's name");
  check((await thread.innerText()).includes('<b>bold</b>'), 'markup in a message shows as text in the list');
  check(await page.locator('main b, main i, main img').count() === 0, 'no element comes from a name or a message');
  await page.screenshot({ path: join(shots, 'admin-threads.png'), fullPage: true });

  // Open the thread and answer.
  await Promise.all([page.waitForURL(`${base}/admin/thread/${player}`), thread.click()]);
  check((await page.locator('ol.chat li.player p').first().innerText()).includes('<img'), 'markup in the conversation shows as text');
  check(await page.locator('ol.chat img, ol.chat b').count() === 0, 'no element comes from the conversation');
  await answerThread(page, base, player, answer);
  await page.screenshot({ path: join(shots, 'admin-thread.png'), fullPage: true });
  await page.goto(`${base}/admin`);
  check((await thread.innerText()).includes(`Admin: ${answer}`), 'the threads show the answer as the latest message');

  // A form with a made-up form token, posted with the session's cookie, is refused.
  [response] = await Promise.all([
    page.waitForResponse((r) => r.url().endsWith('/reply')),
    page.evaluate(([id]) => {
      const form = document.createElement('form');
      form.method = 'post';
      form.action = `/admin/thread/${id}/reply`;
      for (const [name, value] of [['csrf', '0'.repeat(64)], ['text', 'forged with a made-up form token']]) {
        const input = document.createElement('input');
        input.type = 'hidden'; input.name = name; input.value = value;
        form.appendChild(input);
      }
      document.body.appendChild(form);
      form.submit();
    }, [player]).catch(() => {}), // the page may be gone by the time the call returns
  ]);
  check(response.status() === 403, 'a form post without its session\'s form token answers 403');

  // A page of another site posting the form: the session cookie does not go along.
  await page.route('http://forger.test/', (route) => route.fulfill({
    contentType: 'text/html',
    body: `<form id="f" method="post" action="${base}/admin/thread/${player}/reply">` +
          '<input type="hidden" name="text" value="forged from another site"></form>' +
          '<script>document.getElementById("f").submit()</script>',
  }));
  [response] = await Promise.all([page.waitForResponse((r) => r.url().endsWith('/reply')), page.goto('http://forger.test/')]);
  check(response.status() === 401, 'a form post from another site is refused');

  // The players page finds the player by name and by id.
  await page.goto(`${base}/admin/players`);
  await page.fill('input[name="q"]', playerName.slice(1, 5).toLowerCase());
  await Promise.all([page.waitForURL(/\/admin\/players\?q=/), page.click('form.search button')]);
  check(await page.locator(`td a[href="/admin/thread/${player}"]`).count() === 1, 'the players page finds the player by part of the name');
  await page.goto(`${base}/admin/players?q=${player}`);
  check(await page.locator(`td a[href="/admin/thread/${player}"]`).count() === 1, 'the players page finds the player by id');
  await page.screenshot({ path: join(shots, 'admin-players.png'), fullPage: true });

  // Signing out ends the session.
  await page.goto(`${base}/admin`);
  [response] = await Promise.all([page.waitForResponse((r) => r.url().endsWith('/admin') && r.request().method() === 'GET'),
                                  page.click('nav button')]);
  check(response.status() === 401, 'after signing out the admin page answers 401');
  console.log(`admin-page: passed; screenshots in ${shots}`);
});
