// Draws the game's icon — a runner's head with a long golden braid over a
// pink track, on the sky — as SVG or PNG (by the output's extension), from
// one description of its shapes, so the two never drift apart.
//
//   node app/web/draw_icon.mjs out/icon-192.png 192
//   node app/web/draw_icon.mjs out/icon.svg
import { writeFileSync } from 'node:fs';
import { deflateSync } from 'node:zlib';

const VIEW = 512;
const sky = { top: [84, 160, 242], bottom: [204, 230, 255] };

function bezier(p0, p1, p2, p3, steps) {
  const pts = [];
  for (let i = 0; i <= steps; ++i) {
    const t = i / steps, u = 1 - t;
    pts.push([
      u * u * u * p0[0] + 3 * u * u * t * p1[0] + 3 * u * t * t * p2[0] + t * t * t * p3[0],
      u * u * u * p0[1] + 3 * u * u * t * p1[1] + 3 * u * t * t * p2[1] + t * t * t * p3[1],
    ]);
  }
  return pts;
}

const braid = [[236, 140], [450, 190], [70, 330], [350, 470]];
// Painted in order; coordinates in a 512 x 512 view, y down.
const shapes = [
  { kind: 'polygon', points: [[150, 512], [362, 512], [290, 330], [222, 330]], color: [255, 150, 196] },
  { kind: 'stroke', curve: braid, width: 80, color: [205, 140, 36] },
  { kind: 'stroke', curve: braid, width: 62, color: [247, 199, 70] },
  { kind: 'circle', center: [232, 160], radius: 86, color: [247, 199, 70] },
  { kind: 'circle', center: [234, 186], radius: 70, color: [255, 218, 188] },
  { kind: 'circle', center: [210, 188], radius: 9, color: [40, 48, 72] },
  { kind: 'circle', center: [258, 188], radius: 9, color: [40, 48, 72] },
];
const corner = 112;

const hex = (c) => '#' + c.map((v) => v.toString(16).padStart(2, '0')).join('');

function svg() {
  const body = shapes.map((s) => {
    if (s.kind === 'polygon') return `<polygon points="${s.points.map((p) => p.join(',')).join(' ')}" fill="${hex(s.color)}"/>`;
    if (s.kind === 'circle') return `<circle cx="${s.center[0]}" cy="${s.center[1]}" r="${s.radius}" fill="${hex(s.color)}"/>`;
    const [a, b, c, d] = s.curve;
    return `<path d="M${a} C${b} ${c} ${d}" fill="none" stroke="${hex(s.color)}" stroke-width="${s.width}" stroke-linecap="round"/>`;
  });
  return `<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 ${VIEW} ${VIEW}">
<defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="${hex(sky.top)}"/><stop offset="1" stop-color="${hex(sky.bottom)}"/></linearGradient>
<clipPath id="tile"><rect width="${VIEW}" height="${VIEW}" rx="${corner}"/></clipPath></defs>
<g clip-path="url(#tile)"><rect width="${VIEW}" height="${VIEW}" fill="url(#sky)"/>
${body.join('\n')}
</g></svg>
`;
}

// Signed distances (negative inside), in view units.
function segmentDistance(p, a, b) {
  const abx = b[0] - a[0], aby = b[1] - a[1];
  const t = Math.max(0, Math.min(1, ((p[0] - a[0]) * abx + (p[1] - a[1]) * aby) / (abx * abx + aby * aby)));
  return Math.hypot(p[0] - a[0] - t * abx, p[1] - a[1] - t * aby);
}
function polygonDistance(p, pts) {  // convex, either winding
  let d = -Infinity;
  let area = 0;
  for (let i = 0; i < pts.length; ++i) {
    const a = pts[i], b = pts[(i + 1) % pts.length];
    area += a[0] * b[1] - b[0] * a[1];
  }
  const sign = area > 0 ? 1 : -1;
  for (let i = 0; i < pts.length; ++i) {
    const a = pts[i], b = pts[(i + 1) % pts.length];
    const ex = b[0] - a[0], ey = b[1] - a[1], len = Math.hypot(ex, ey);
    d = Math.max(d, sign * ((p[0] - a[0]) * ey - (p[1] - a[1]) * ex) / len);
  }
  return d;
}
function roundedSquareDistance(p) {
  const h = VIEW / 2;
  const qx = Math.abs(p[0] - h) - (h - corner), qy = Math.abs(p[1] - h) - (h - corner);
  return Math.hypot(Math.max(qx, 0), Math.max(qy, 0)) + Math.min(Math.max(qx, qy), 0) - corner;
}

function distance(s, p) {
  if (s.kind === 'circle') return Math.hypot(p[0] - s.center[0], p[1] - s.center[1]) - s.radius;
  if (s.kind === 'polygon') return polygonDistance(p, s.points);
  let d = Infinity;
  for (let i = 1; i < s.samples.length; ++i) d = Math.min(d, segmentDistance(p, s.samples[i - 1], s.samples[i]));
  return d - s.width / 2;
}

function crc32(bytes) {
  let c, crc = 0xffffffff;
  for (let n = 0; n < bytes.length; ++n) {
    c = (crc ^ bytes[n]) & 0xff;
    for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    crc = (crc >>> 8) ^ c;
  }
  return (crc ^ 0xffffffff) >>> 0;
}
function chunk(type, data) {
  const out = Buffer.alloc(12 + data.length);
  out.writeUInt32BE(data.length, 0);
  out.write(type, 4, 'ascii');
  data.copy(out, 8);
  out.writeUInt32BE(crc32(out.subarray(4, 8 + data.length)), 8 + data.length);
  return out;
}

function png(size) {
  for (const s of shapes) if (s.kind === 'stroke') s.samples = bezier(...s.curve, 96);
  const scale = VIEW / size;
  const rows = Buffer.alloc(size * (1 + size * 4));
  for (let y = 0; y < size; ++y) {
    rows[y * (1 + size * 4)] = 0;  // no filter
    for (let x = 0; x < size; ++x) {
      const p = [(x + 0.5) * scale, (y + 0.5) * scale];
      const t = p[1] / VIEW;
      let rgb = sky.top.map((v, i) => v + (sky.bottom[i] - v) * t);
      for (const s of shapes) {
        // Coverage from the distance to the edge: one pixel of soft edge.
        const cover = Math.max(0, Math.min(1, 0.5 - distance(s, p) / scale));
        if (cover > 0) rgb = rgb.map((v, i) => v + (s.color[i] - v) * cover);
      }
      const alpha = Math.max(0, Math.min(1, 0.5 - roundedSquareDistance(p) / scale));
      const o = y * (1 + size * 4) + 1 + x * 4;
      rows[o] = Math.round(rgb[0]);
      rows[o + 1] = Math.round(rgb[1]);
      rows[o + 2] = Math.round(rgb[2]);
      rows[o + 3] = Math.round(alpha * 255);
    }
  }
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header[8] = 8;  // bits per channel
  header[9] = 6;  // RGBA
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', header), chunk('IDAT', deflateSync(rows, { level: 9 })), chunk('IEND', Buffer.alloc(0)),
  ]);
}

const [out, sizeText] = process.argv.slice(2);
if (!out || !/\.(png|svg)$/.test(out)) {
  console.error('usage: node draw_icon.mjs <out.png|out.svg> [size]');
  process.exit(2);
}
if (out.endsWith('.svg')) {
  writeFileSync(out, svg());
} else {
  const size = Number(sizeText ?? 512);
  if (!Number.isInteger(size) || size < 16 || size > 2048) {
    console.error(`draw_icon: size must be an integer from 16 to 2048, got '${sizeText}'`);
    process.exit(2);
  }
  writeFileSync(out, png(size));
}
