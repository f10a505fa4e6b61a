// The web bench's baseline: the web edition's page with this module in place
// of its own, which loads no WebAssembly and registers no service worker;
// it calculates in plain JavaScript, with none of the core's reading,
// writing or rounding. What the real page takes beyond this is what the
// core as WebAssembly costs its start.
const box = (id) => document.getElementById(id);
box('按钮1').addEventListener('click', () => {
    const perKm = Number(box('编辑框3').value) / Number(box('编辑框4').value);
    box('编辑框6').value = String(perKm);
    box('编辑框5').value = String((perKm * 100) / Number(box('编辑框2').value));
});
document.documentElement.dataset.core = 'ready';
