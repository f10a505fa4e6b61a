// Runs a WebAssembly command (the core's tests built for wasm32-wasi) under
// Node.js's WASI, with its output on ours; exits with its exit status.
//   node wasi.mjs MODULE.wasm [ARGUMENTS...]

import { readFileSync } from 'node:fs';
import { WASI } from 'node:wasi';

const [module, ...args] = process.argv.slice(2);
const wasi = new WASI({ version: 'preview1', args: [module, ...args], env: {}, returnOnExit: true });
const { instance } = await WebAssembly.instantiate(readFileSync(module), {
    wasi_snapshot_preview1: wasi.wasiImport,
});
process.exitCode = wasi.start(instance);
