// Renders each page as a code host does, with markdown-it and GitHub's
// stylesheet, in a headless Chromium, at a phone's width and at 1280
// pixels, and checks that each picture on it loads, is seen, fits the page
// and has its text at a readable size. Screenshots of each page and each
// picture are kept in OUT.
//
//   node .ci/readme/pages-in-browser.js CHROMIUM OUT PAGE...
//   (with markdown-it, github-markdown-css and playwright-core on NODE_PATH)
"use strict";
const fs = require("fs");
const path = require("path");
const { pathToFileURL } = require("url");
const MarkdownIt = require("markdown-it");
const { chromium } = require("playwright-core");

const [executablePath, out, ...pages] = process.argv.slice(2);
const root = path.resolve(__dirname, "..", "..");
const widths = [390, 1280];
// The least a picture's smallest text may be, in pixels, once scaled.
const smallestReadable = 10;
const css = fs.readFileSync(
  require.resolve("github-markdown-css/github-markdown-light.css"),
  "utf8",
);
// A code host's page: the article at most 980 pixels wide, with less
// padding on a narrow screen.
const layout = `
  .markdown-body { box-sizing: border-box; min-width: 200px; max-width: 980px;
                   margin: 0 auto; padding: 45px; }
  @media (max-width: 767px) { .markdown-body { padding: 15px; } }`;

// The smallest font size the SVG file at SOURCE's path sets.
function smallestFont(file) {
  const sizes = [...fs.readFileSync(file, "utf8").matchAll(/font-size="([0-9.]+)"/g)];
  return Math.min(...sizes.map((m) => Number(m[1])));
}

async function main() {
  fs.mkdirSync(out, { recursive: true });
  const markdown = new MarkdownIt({ html: true });
  // Chromium will not start as root with its sandbox; nobody else loses it.
  const asRoot = process.getuid?.() === 0;
  const browser = await chromium.launch({ executablePath, args: asRoot ? ["--no-sandbox"] : [] });
  const failures = [];
  let seen = 0;
  for (const page of pages) {
    const source = path.join(root, page);
    const html = `<!DOCTYPE html><html><head><meta charset="utf-8">
      <meta name="viewport" content="width=device-width, initial-scale=1">
      <base href="${pathToFileURL(source).href}">
      <style>${css}${layout}</style></head>
      <body><article class="markdown-body">${markdown.render(fs.readFileSync(source, "utf8"))}</article></body></html>`;
    const name = page.replace(/[/\\]/g, "-").replace(/\.md$/, "");
    const file = path.join(out, `${name}.html`);
    fs.writeFileSync(file, html);
    for (const width of widths) {
      const tab = await browser.newPage({ viewport: { width, height: 900 } });
      await tab.goto(pathToFileURL(file).href, { waitUntil: "load" });
      const pictures = await tab.$$eval("article img", (images) =>
        images.map((img) => {
          const box = img.getBoundingClientRect();
          const style = getComputedStyle(img);
          return {
            src: img.getAttribute("src"),
            url: img.src,
            alt: img.getAttribute("alt") || "",
            loaded: img.complete && img.naturalWidth > 0,
            natural: img.naturalWidth,
            left: box.left,
            right: box.right,
            width: box.width,
            height: box.height,
            shown: style.visibility !== "hidden" && style.display !== "none" && img.offsetParent !== null,
            room: document.documentElement.clientWidth,
          };
        }),
      );
      const overflow = await tab.evaluate(
        () => document.documentElement.scrollWidth - document.documentElement.clientWidth,
      );
      if (overflow > 0) {
        failures.push(`${page} at ${width} pixels: the page is ${overflow} pixels wider than the screen`);
      }
      for (const [n, picture] of pictures.entries()) {
        const where = `${page} at ${width} pixels: ${picture.src}`;
        if (!picture.alt.trim()) failures.push(`${where} has no alt text`);
        if (!picture.loaded) {
          failures.push(`${where} did not load`);
          continue;
        }
        if (!picture.shown || picture.width < 1 || picture.height < 1) {
          failures.push(`${where} is not seen`);
        }
        if (picture.left < 0 || picture.right > picture.room) {
          failures.push(`${where} does not fit: it spans ${picture.left} to ${picture.right}, the screen ${picture.room}`);
        }
        if (picture.url.startsWith("file:") && picture.url.endsWith(".svg")) {
          const font = (smallestFont(new URL(picture.url)) * picture.width) / picture.natural;
          if (font < smallestReadable) {
            failures.push(`${where}: its smallest text shows ${font.toFixed(1)} pixels high, below ${smallestReadable}`);
          }
        }
        const shot = path.join(out, `${name}-picture${n + 1}-${width}.png`);
        await (await tab.$$("article img"))[n].screenshot({ path: shot });
        seen += 1;
      }
      await tab.screenshot({ path: path.join(out, `${name}-${width}.png`), fullPage: true });
      await tab.close();
    }
  }
  await browser.close();
  if (failures.length) {
    console.log(failures.map((f) => `FAILED: ${f}`).join("\n"));
    process.exit(1);
  }
  console.log(`${seen / widths.length} pictures on ${pages.length} pages load, are seen, fit and read at ${widths.join(" and ")} pixels; screenshots in ${out}`);
}

main().catch((err) => {
  console.log(`FAILED: the browser did not render the pages: ${err.message}`);
  process.exit(1);
});
