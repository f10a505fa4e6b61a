// The web page's front end: the page's boxes as the core's Boxes, the
// buttons and the Enter key as commands, and each result shown rounded to
// what its box shows, with the exact figure underneath (on focus, on copy,
// in the tool tip and to screen readers).

// The boxes in the order the core numbers them.
const byId = (id) => document.getElementById(id);
const boxes = ['编辑框2', '编辑框3', '编辑框4', '编辑框5', '编辑框6'].map(byId);
const DISTANCE = 2;
const RESULTS = [
    { box: 3, caption: byId('标签5'), unit: byId('标签6'), exactText: byId('精确5') },
    { box: 4, caption: byId('标签4'), unit: byId('标签7'), exactText: byId('精确6') },
];
const calculateButton = byId('按钮1');
const clearButton = byId('按钮2');
const announcement = byId('播报');

// A result box keeps its exact figure here; what it shows may be rounded.
const exact = new Map(RESULTS.map(({ box }) => [box, '']));

function boxText(box) {
    return exact.has(box) ? exact.get(box) : boxes[box].value;
}

function setBoxText(box, text) {
    if (exact.has(box)) exact.set(box, text);
    else boxes[box].value = text;
}

// Whether a text fits the result box's inner width in the box's own font.
const measuring = document.createElement('canvas').getContext('2d');
function fits(box, text) {
    const input = boxes[box];
    const style = getComputedStyle(input);
    measuring.font = `${style.fontStyle} ${style.fontWeight} ${style.fontSize} ${style.fontFamily}`;
    const room = input.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
    return measuring.measureText(text).width <= room;
}

// The core, compiled to WebAssembly. Texts cross as UTF-16 in its memory.
let core = null;
const fromCore = (pointer, length) =>
    new TextDecoder('utf-16le').decode(new Uint16Array(core.memory.buffer, pointer, length));
const page = {
    boxText(box, pointer, capacity) {
        const text = boxText(box);
        const room = new Uint16Array(core.memory.buffer, pointer, Math.min(text.length, capacity));
        for (let i = 0; i < room.length; ++i) room[i] = text.charCodeAt(i);
        return text.length;
    },
    setBoxText: (box, pointer, length) => setBoxText(box, fromCore(pointer, length)),
    fits: (box, pointer, length) => (fits(box, fromCore(pointer, length)) ? 1 : 0),
    showRounded(box, pointer, length) {
        boxes[box].value = fromCore(pointer, length);
    },
};
// The C library's output calls, which nothing the page asks of the core
// makes: each says that it is not there.
const NOT_SUPPORTED = 52;
const wasi = { fd_close: () => NOT_SUPPORTED, fd_seek: () => NOT_SUPPORTED, fd_write: () => NOT_SUPPORTED };

// Compiled while it downloads where the host says it is WebAssembly (MIME
// type application/wasm); from the whole download where the host says less.
const imports = { page, wasi_snapshot_preview1: wasi };
const wasm = new URL('fuelcalc-core.wasm', import.meta.url);
const ready = WebAssembly.instantiateStreaming(fetch(wasm), imports)
    .catch(() =>
        fetch(wasm)
            .then((response) => {
                if (!response.ok) throw new Error(`fuelcalc-core.wasm: ${response.status}`);
                return response.arrayBuffer();
            })
            .then((bytes) => WebAssembly.instantiate(bytes, imports)),
    )
    .then(({ instance }) => {
        core = instance.exports;
        core._initialize();
        document.documentElement.dataset.core = 'ready';
    });

// A result box shows its figure rounded while it is not being read closely;
// with the focus (a tap, a long press, Tab) it shows the exact text.
function show({ box, unit, exactText }) {
    const input = boxes[box];
    const text = exact.get(box);
    if (document.activeElement === input || text === '') input.value = text;
    else core.showRounded(box);
    const described = text === '' ? '' : `${text} ${unit.textContent}`;
    input.title = described;
    exactText.textContent = described;
}

function announce() {
    announcement.textContent = RESULTS.every(({ box }) => exact.get(box) === '')
        ? ''
        : RESULTS.map(({ box, caption, unit }) => `${caption.textContent} ${exact.get(box)} ${unit.textContent}`).join('，');
}

async function run(command) {
    await ready;
    command();
    RESULTS.forEach(show);
    announce();
}

calculateButton.addEventListener('click', () => run(() => core.calculate()));
clearButton.addEventListener('click', () => run(() => core.clear()));

for (const result of RESULTS) {
    const input = boxes[result.box];
    input.addEventListener('focus', () => {
        input.value = exact.get(result.box);
        input.select();
    });
    input.addEventListener('blur', () => ready.then(() => show(result)));
    input.addEventListener('copy', (event) => {
        // What is selected of the exact figure, never of a rounded one.
        if (input.value !== exact.get(result.box)) {
            event.clipboardData.setData('text/plain', exact.get(result.box));
            event.preventDefault();
        }
    });
    new ResizeObserver(() => ready.then(() => show(result))).observe(input);
}

// Enter moves on to the next box, and in the distance box calculates; never
// while an input method composes, where Enter confirms the pinyin.
for (const [index, input] of boxes.slice(0, DISTANCE + 1).entries()) {
    input.addEventListener('keydown', (event) => {
        if (event.key !== 'Enter' || event.isComposing || event.keyCode === 229) return;
        event.preventDefault();
        if (index < DISTANCE) {
            boxes[index + 1].focus();
        } else {
            input.blur(); // the phone's keyboard goes, the results show
            run(() => core.calculate());
        }
    });
}

if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    navigator.serviceWorker.register('sw.js').catch(() => {});
}
