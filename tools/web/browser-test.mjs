// Plays the web build in headless Chromium: node browser-test.mjs BUILD_DIR OUT_DIR NODE_MODULES
// The home screen shows; PLAY and a touch drag across two touching pieces spend a move; level 1 is won
// by touch; after a reload the game still starts at the level reached. Screenshots go to OUT_DIR.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import zlib from 'node:zlib';
import { createRequire } from 'node:module';

const [buildDir, outDir, modules] = process.argv.slice(2).map((p) => path.resolve(p));
const { chromium } = createRequire(path.resolve(modules, 'x.js'))('playwright-core');
fs.mkdirSync(outDir, { recursive: true });
const width = 540;
const height = 960;

function fail(message) {
    throw new Error(message);
}

// --- the page, served on the loopback only ---
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream' };
const server = http.createServer((request, response) => {
    const name = path.normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname)).replace(/^(\.\.[/\\])+/, '');
    const file = path.join(buildDir, name === '/' ? 'index.html' : name);
    if (!file.startsWith(path.resolve(buildDir)) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
        response.writeHead(404).end();
        return;
    }
    response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(response);
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const url = `http://127.0.0.1:${server.address().port}/`;

// --- a PNG's colours, to tell a drawn frame from a blank one ---
function distinctColours(png) {
    let at = 8;
    let header = null;
    const data = [];
    while (at < png.length) {
        const length = png.readUInt32BE(at);
        const type = png.toString('latin1', at + 4, at + 8);
        const body = png.subarray(at + 8, at + 8 + length);
        if (type === 'IHDR') header = { w: body.readUInt32BE(0), h: body.readUInt32BE(4), type: body[9] };
        if (type === 'IDAT') data.push(body);
        at += 12 + length;
    }
    const channels = header.type === 6 ? 4 : 3;
    const raw = zlib.inflateSync(Buffer.concat(data));
    const stride = header.w * channels;
    const previous = Buffer.alloc(stride);
    const row = Buffer.alloc(stride);
    const colours = new Set();
    for (let y = 0; y < header.h; ++y) {
        const filter = raw[y * (stride + 1)];
        for (let x = 0; x < stride; ++x) {
            const value = raw[y * (stride + 1) + 1 + x];
            const left = x >= channels ? row[x - channels] : 0;
            const up = previous[x];
            const upLeft = x >= channels ? previous[x - channels] : 0;
            let predicted = 0;
            if (filter === 1) predicted = left;
            else if (filter === 2) predicted = up;
            else if (filter === 3) predicted = (left + up) >> 1;
            else if (filter === 4) {
                const p = left + up - upLeft;
                const pa = Math.abs(p - left), pb = Math.abs(p - up), pc = Math.abs(p - upLeft);
                predicted = pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft;
            }
            row[x] = (value + predicted) & 0xff;
        }
        for (let x = 0; x < stride; x += channels * 7) colours.add((row[x] << 16) | (row[x + 1] << 8) | row[x + 2]);
        row.copy(previous);
    }
    return colours.size;
}

// --- the browser ---
const executablePath = execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
const browser = await chromium.launch({
    executablePath,
    headless: false,
    // The sandbox needs a user namespace, which root in a container does not get.
    chromiumSandbox: process.getuid() !== 0,
    args: ['--headless=new', '--use-gl=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
        '--disable-background-networking', '--disable-component-update', '--disable-domain-reliability',
        '--disable-sync', '--no-first-run', '--no-default-browser-check'],
});
const context = await browser.newContext({ viewport: { width, height }, deviceScaleFactor: 1, hasTouch: true });
const page = await context.newPage();
const messages = [];
page.on('console', (message) => messages.push(`${message.type()}: ${message.text()}`));
page.on('pageerror', (error) => messages.push(`page error: ${error.message}`));
const touch = await context.newCDPSession(page);

async function state() {
    return page.evaluate(() => (window.chainpop ? window.chainpop.state() : null));
}

async function until(what, test, seconds = 60) {
    const end = Date.now() + seconds * 1000;
    for (;;) {
        const s = await state().catch(() => null);
        if (s && test(s)) return s;
        if (Date.now() > end) fail(`timed out waiting for ${what}; last state: ${JSON.stringify(s)?.slice(0, 400)}`);
        await page.waitForTimeout(100);
    }
}

// The game's screen pixels start at the bottom left; the page's at the top left.
async function pagePoint(x, y) {
    const canvas = await page.evaluate(() => {
        const c = document.getElementById('canvas');
        const r = c.getBoundingClientRect();
        return { w: c.width, h: c.height, cssW: r.width, cssH: r.height, left: r.left, top: r.top };
    });
    return { x: canvas.left + (x * canvas.cssW) / canvas.w, y: canvas.top + ((canvas.h - y) * canvas.cssH) / canvas.h };
}

// A finger on the screen for a few frames, as a player's tap is.
async function tap(x, y) {
    await drag([{ screenX: x, screenY: y }]);
}

// A finger put down on the first point, drawn through the others, lifted on the last.
async function drag(points) {
    const at = [];
    for (const p of points) at.push(await pagePoint(p.screenX, p.screenY));
    const send = (type, p) => touch.send('Input.dispatchTouchEvent',
        { type, touchPoints: p ? [{ x: p.x, y: p.y, id: 1, radiusX: 4, radiusY: 4, force: 1 }] : [] });
    await send('touchStart', at[0]);
    for (let i = 1; i < at.length; ++i)
        for (let step = 1; step <= 4; ++step) {
            await page.waitForTimeout(30);
            await send('touchMove', {
                x: at[i - 1].x + ((at[i].x - at[i - 1].x) * step) / 4,
                y: at[i - 1].y + ((at[i].y - at[i - 1].y) * step) / 4,
            });
        }
    await page.waitForTimeout(100);
    await send('touchEnd', null);
}

function button(s, label) {
    return s.buttons.find((b) => b.label === label && b.reachable);
}

// Selectable pieces of one colour close enough for a drag to join them (as the native end-to-end
// tests take them).
function touching(p, q) {
    return p.colorId === q.colorId && p.selectable && q.selectable && (p.x - q.x) ** 2 + (p.y - q.y) ** 2 < 2200;
}

// The longest chain a greedy walk finds, preferring the colours a goal still wants.
function bestChain(s) {
    const wanted = new Set(s.goals.filter((g) => g.left > 0).map((g) => g.colorId));
    let best = [];
    for (const start of s.pieces) {
        if (!start.selectable) continue;
        const chain = [start];
        for (;;) {
            const last = chain[chain.length - 1];
            const next = s.pieces.find((q) => !chain.includes(q) && touching(last, q));
            if (!next) break;
            chain.push(next);
        }
        const score = (c) => c.length + (wanted.has(c[0].colorId) ? 100 : 0);
        if (chain.length >= 2 && (best.length === 0 || score(chain) > score(best))) best = chain;
    }
    return best;
}

// The board at rest: no piece moved between two looks.
async function settled() {
    let before = await until('the board', (s) => s.pieces && s.pieces.length > 0);
    for (;;) {
        await page.waitForTimeout(300);
        const now = await state();
        const still = now.pieces && now.pieces.length === before.pieces.length &&
            now.pieces.every((p, i) => Math.abs(p.x - before.pieces[i].x) + Math.abs(p.y - before.pieces[i].y) < 0.5);
        if (still || now.won || now.failed) return now;
        before = now;
    }
}

// The home screen once it has come in: its buttons stay where they are.
async function homeScreen(seconds) {
    let before = await until('the home screen', (s) => s.screen === 'home' && button(s, 'PLAY'), seconds);
    for (;;) {
        await page.waitForTimeout(300);
        const now = await until('the home screen', (s) => s.screen === 'home' && button(s, 'PLAY'));
        const a = button(before, 'PLAY'), b = button(now, 'PLAY');
        if (a.x === b.x && a.y === b.y) return now;
        before = now;
    }
}

async function startLevel() {
    const play = button(await homeScreen(60), 'PLAY');
    await tap(play.x, play.y);
    const ready = await until('the board', (s) => s.pieces && s.pieces.length > 0);
    // The start dialog takes a tap once it has come in; tap until it goes.
    for (let s = ready, taps = 0; s.tapToPlayShown; s = await state(), ++taps) {
        if (taps === 20) fail('the start dialog does not go on a tap');
        await page.waitForTimeout(500);
        await tap(width / 2, height / 2);
    }
    return settled();
}

let failure = null;
const report = {};
try {
    const started = Date.now();
    await page.goto(url);
    const home = await homeScreen(120);
    report.secondsToHome = (Date.now() - started) / 1000;
    await page.waitForTimeout(500);
    const homeShot = await page.screenshot({ path: path.join(outDir, 'home.png') });
    if (distinctColours(homeShot) < 8) fail('the home screen is blank');
    if (home.paused) fail('the game starts paused');

    let board = await startLevel();
    report.secondsToBoard = (Date.now() - started) / 1000;
    if (board.level !== 1) fail(`a fresh page starts at level ${board.level}, not 1`);
    const pair = board.pieces.flatMap((p, i) => board.pieces.slice(i + 1).filter((q) => touching(p, q)).map((q) => [p, q]))[0];
    if (!pair) fail('no touching pair on the settled board');
    const moves = board.movesLeft;
    await drag(pair);
    board = await until('the drag to spend a move', (s) => s.movesLeft === moves - 1, 20);
    await page.screenshot({ path: path.join(outDir, 'board.png') });

    // Win level 1 by touch, then the level reached must outlive a reload.
    for (let turn = 0; turn < 60 && !board.won && !board.failed; ++turn) {
        board = await settled();
        if (board.won || board.failed) break;
        const chain = bestChain(board);
        if (chain.length < 2) fail('no chain to play on the board');
        const left = board.movesLeft;
        await drag(chain);
        board = await until('the chain to spend a move', (s) => s.movesLeft < left || s.won || s.failed, 20);
    }
    if (!board.won) fail(`level 1 was not won by touch (moves left ${board.movesLeft})`);
    // The win's save is copied to IndexedDB in the background: wait for the copy to finish.
    await page.waitForTimeout(1000);
    await page.waitForFunction(() => window.chainpop.stored > 0 && !window.chainpop.storing(), null, { timeout: 20000 });
    await page.screenshot({ path: path.join(outDir, 'won.png') });

    await page.reload();
    board = await startLevel();
    if (board.level !== 2) fail(`after a reload the game starts at level ${board.level}, not 2`);
    await page.screenshot({ path: path.join(outDir, 'reloaded.png') });
} catch (error) {
    failure = error;
    await page.screenshot({ path: path.join(outDir, 'failed.png') }).catch(() => {});
} finally {
    fs.writeFileSync(path.join(outDir, 'console.log'), messages.join('\n') + '\n');
    await browser.close();
    server.close();
}
if (failure) {
    console.error(`web test failed: ${failure.message}\n(the page's console is in ${outDir}/console.log)`);
    process.exit(1);
}
console.log(`web test passed: home after ${report.secondsToHome.toFixed(1)} s, first board frame after ` +
    `${report.secondsToBoard.toFixed(1)} s; screenshots in ${outDir}`);
