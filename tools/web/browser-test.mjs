// Plays the web build in headless Chromium: node browser-test.mjs BUILD_DIR OUT_DIR NODE_MODULES NATIVE_BINARY
// The home screen shows; the settings' fullscreen switch takes the page in and out of fullscreen; PLAY
// and a touch drag across two touching pieces spend a move; level 1 is won by touch; after a reload the
// game still starts at the level reached; a second tab waits while the first plays and starts with its
// progress once it is closed. Screenshots go to OUT_DIR. It also measures: the download, compressed; the
// time to the first board frame; and the processor time a frame of the board costs the browser against
// the native build (NATIVE_BINARY, on the X display this runs under) at the same size.
import { execFileSync, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import zlib from 'node:zlib';
import { createRequire } from 'node:module';

const [buildDir, outDir, modules, nativeBinary] = process.argv.slice(2).map((p) => path.resolve(p));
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
// Counts the frames the page draws (the game's loop runs on requestAnimationFrame).
await context.addInitScript(() => {
    const request = window.requestAnimationFrame.bind(window);
    window.framesDrawn = 0;
    window.requestAnimationFrame = (callback) => request((time) => {
        window.framesDrawn += 1;
        callback(time);
    });
});
const messages = [];
let page = null;
let touch = null;
async function openPage(name) {
    const opened = await context.newPage();
    opened.on('console', (message) => messages.push(`${name} ${message.type()}: ${message.text()}`));
    opened.on('pageerror', (error) => messages.push(`${name} page error: ${error.message}`));
    return opened;
}
async function usePage(next) {
    page = next;
    touch = await context.newCDPSession(page);
}
await usePage(await openPage('first tab'));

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

function named(s, name) {
    return s.buttons.find((b) => b.name === name && b.reachable);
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

// Taps PLAY and returns once the board is at rest; `shown` hears when its first frame came.
async function startLevel(shown = () => {}) {
    const play = button(await homeScreen(60), 'PLAY');
    await tap(play.x, play.y);
    const ready = await until('the board', (s) => s.pieces && s.pieces.length > 0);
    shown();
    // The start dialog takes a tap once it has come in; tap until it goes.
    for (let s = ready, taps = 0; s.tapToPlayShown; s = await state(), ++taps) {
        if (taps === 20) fail('the start dialog does not go on a tap');
        await page.waitForTimeout(500);
        await tap(width / 2, height / 2);
    }
    return settled();
}

// The button of that name once it has come in: it stays where it is.
async function standing(name) {
    let before = named(await until(`the button ${name}`, (s) => named(s, name)), name);
    for (;;) {
        await page.waitForTimeout(300);
        const now = named(await until(`the button ${name}`, (s) => named(s, name)), name);
        if (now.x === before.x && now.y === before.y) return now;
        before = now;
    }
}

// The fullscreen switch of the settings, tapped until the page is (or is no longer) fullscreen.
async function switchFullscreen(on) {
    const caption = on ? 'FULLSCREEN: ON' : 'FULLSCREEN: OFF';
    const toggle = await standing('Fullscreen');
    await tap(toggle.x, toggle.y);
    await until(`the switch to say ${caption}`, (s) => named(s, 'Fullscreen')?.label === caption, 10);
    await page.waitForFunction((want) => (document.fullscreenElement !== null) === want, on, { timeout: 10000 })
        .catch(() => fail(`the page did not ${on ? 'go' : 'leave'} fullscreen on a tap of the switch`));
}

async function checkFullscreen() {
    const settings = button(await homeScreen(60), 'SETTINGS');
    await tap(settings.x, settings.y);
    await switchFullscreen(true);
    await page.waitForTimeout(500);
    await page.screenshot({ path: path.join(outDir, 'fullscreen.png') });
    await switchFullscreen(false);
    const back = await standing('Back');
    await tap(back.x, back.y);
    await homeScreen(20);
}

// Processor time of all of the browser's processes, in seconds, and the page's frames so far.
const browserSession = await browser.newBrowserCDPSession();
async function browserWork() {
    const { processInfo } = await browserSession.send('SystemInfo.getProcessInfo');
    const frames = await page.evaluate(() => window.framesDrawn);
    return { cpu: processInfo.reduce((sum, p) => sum + p.cpuTime, 0), frames };
}

// The native game's processor time for a run of `frames` frames of level 1 at this size, its start
// dialog tapped away as the page's is.
function nativeSeconds(frames) {
    const data = fs.mkdtempSync(path.join(outDir, 'native-'));
    const taps = path.join(data, 'taps.jsonl');
    fs.writeFileSync(taps, [120, 180, 240].flatMap((frame) => [
        JSON.stringify({ frame, x: width / 2, y: height / 2, down: true }),
        JSON.stringify({ frame: frame + 2, x: width / 2, y: height / 2, down: false })]).join('\n') + '\n');
    const run = spawnSync('python3', ['-c', 'import resource, subprocess, sys\n' +
        'code = subprocess.run(sys.argv[1:]).returncode\n' +
        'use = resource.getrusage(resource.RUSAGE_CHILDREN)\n' +
        'print(use.ru_utime + use.ru_stime if code == 0 else -1)',
    nativeBinary, '--window', `${width}x${height}`, '--level', '1', '--seed', '1', '--frames', String(frames),
    '--input', taps, '--data-dir', data], { encoding: 'utf8' });
    fs.rmSync(data, { recursive: true, force: true });
    const seconds = Number(run.stdout.trim());
    if (run.status !== 0 || !(seconds >= 0)) fail(`the native game did not run: ${run.stderr}`);
    return seconds;
}

function downloadSize() {
    let raw = 0, gzip = 0, brotli = 0;
    for (const name of ['index.html', 'chainpop.js', 'chainpop.wasm', 'chainpop.data']) {
        const bytes = fs.readFileSync(path.join(buildDir, name));
        raw += bytes.length;
        gzip += zlib.gzipSync(bytes, { level: 9 }).length;
        brotli += zlib.brotliCompressSync(bytes).length;
    }
    return { raw, gzip, brotli };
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

    // The first board frame, PLAY tapped as soon as the home screen stands.
    let board = await startLevel(() => { report.secondsToBoard = (Date.now() - started) / 1000; });
    if (board.level !== 1) fail(`a fresh page starts at level ${board.level}, not 1`);
    // Level 1's board at rest, as the native run below shows it.
    const before = await browserWork();
    await page.waitForTimeout(4000);
    const after = await browserWork();
    report.browserMs = ((after.cpu - before.cpu) / (after.frames - before.frames)) * 1000;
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
    await checkFullscreen();
    board = await startLevel();
    if (board.level !== 2) fail(`after a reload the game starts at level ${board.level}, not 2`);
    await page.screenshot({ path: path.join(outDir, 'reloaded.png') });


    // A second tab on the same site while the first plays: it must wait, neither starting a game nor
    // writing, and start with the first's progress once that one is closed.
    const first = page;
    const second = await openPage('second tab');
    await second.goto(url);
    await second.waitForTimeout(3000);
    const waiting = await second.evaluate(() => ({
        started: Boolean(window.chainpop),
        text: document.getElementById('message').textContent,
        shown: getComputedStyle(document.getElementById('cover')).display !== 'none',
    }));
    if (waiting.started || !waiting.shown || !/open in another tab/.test(waiting.text))
        fail(`a second tab did not wait for the first: ${JSON.stringify(waiting)}`);
    await second.screenshot({ path: path.join(outDir, 'second-tab.png') });
    await first.close();
    await usePage(second);
    board = await startLevel();
    if (board.level !== 2) fail(`the second tab, once the first closed, starts at level ${board.level}, not 2`);

    report.download = downloadSize();
    const frames = 300;
    report.nativeMs = ((nativeSeconds(3 * frames) - nativeSeconds(2 * frames)) / frames) * 1000;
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
const megabytes = (bytes) => (bytes / 1e6).toFixed(2);
console.log(`web test passed; screenshots in ${outDir}
download: ${megabytes(report.download.raw)} MB, ${megabytes(report.download.gzip)} MB gzipped, ` +
    `${megabytes(report.download.brotli)} MB with brotli
home screen ${report.secondsToHome.toFixed(1)} s after the page was opened; first board frame ` +
    `${report.secondsToBoard.toFixed(1)} s after it, PLAY tapped once the home screen stood
processor time a frame at ${width}x${height}, level 1's board at rest: browser ${report.browserMs.toFixed(1)} ms ` +
    `(all its processes), native ${report.nativeMs.toFixed(1)} ms; ratio ${(report.browserMs / report.nativeMs).toFixed(2)}`);
