// The page side of the web front-end: the canvas the VGA's picture is drawn
// in, the keyboard and the mouse as events the program takes when it next
// waits, the speaker through Web Audio, and files handed to the browser as
// downloads. The program calls these through Module.krv.
Module.krv = (function () {
  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d', {alpha: false});
  const source = document.createElement('canvas');
  const sourceContext = source.getContext('2d', {alpha: false});
  const events = [];
  let image = null;
  let placement = {x: 0, y: 0, width: 0, height: 0};
  let wake = null;
  let audio = null, tone = null, toneGain = null, toneHz = 0, beepUntil = 0;

  const page = {
    // The bytes of the pack given to the page, when there is one, until
    // the program takes them.
    packBytes: null,
    // A line on the page says why the program did not run or stopped.
    refused: false,
    stopped: false,
    // Milliseconds from the page's load to the first picture that is not
    // all black: the title screen's fade has begun.
    firstLight: null,
    ended: null,
  };

  function awaken() {
    if (wake) {
      const resume = wake;
      wake = null;
      resume();
    }
  }

  function post(event) {
    events.push(event);
    awaken();
  }

  // The canvas covers the page, one canvas pixel to a device pixel.
  function fitCanvas() {
    const ratio = window.devicePixelRatio || 1;
    canvas.width = Math.round(window.innerWidth * ratio);
    canvas.height = Math.round(window.innerHeight * ratio);
    draw();
  }

  function draw() {
    context.fillStyle = '#000';
    context.fillRect(0, 0, canvas.width, canvas.height);
    if (!image) return;
    context.imageSmoothingEnabled = false;
    context.drawImage(source, placement.x, placement.y, placement.width, placement.height);
  }

  // Web Audio may start only after the user has done something in the page:
  // the speaker is silent until then (docs/quirks.md).
  function startAudio() {
    if (audio) {
      if (audio.state === 'suspended') audio.resume();
      return;
    }
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    audio = new Context();
    tone = audio.createOscillator();
    tone.type = 'square';
    toneGain = audio.createGain();
    toneGain.gain.value = 0;
    tone.connect(toneGain).connect(audio.destination);
    tone.start();
    setTone();
  }

  // A square wave at full scale is harsh: an eighth of it.
  const level = 0.125;

  function setTone() {
    if (!audio) return;
    const now = audio.currentTime;
    const beeping = now < beepUntil;
    if (!beeping && toneHz > 0 && toneHz < audio.sampleRate / 2) {
      tone.frequency.setValueAtTime(toneHz, now);
      toneGain.gain.setValueAtTime(level, now);
    } else if (!beeping) {
      toneGain.gain.setValueAtTime(0, now);
    }
  }

  function modifiers(e) {
    return (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0);
  }

  function pointer(e) {
    const ratio = window.devicePixelRatio || 1;
    return {x: Math.floor(e.clientX * ratio), y: Math.floor(e.clientY * ratio)};
  }

  document.addEventListener('keydown', function (e) {
    startAudio();
    if (e.isComposing || e.metaKey || page.ended !== null) return;
    e.preventDefault();
    post({kind: 1, key: e.key, modifiers: modifiers(e)});
  });
  canvas.addEventListener('mousemove', function (e) {
    const at = pointer(e);
    post({kind: 2, x: at.x, y: at.y});
  });
  canvas.addEventListener('mousedown', function (e) {
    startAudio();
    if (e.button !== 0 && e.button !== 2) return;
    e.preventDefault();
    const at = pointer(e);
    post({kind: e.button === 0 ? 3 : 4, x: at.x, y: at.y});
  });
  // A notch of the wheel each 100 dots of a fine scroll (a touchpad's many
  // small turns add up), each 3 lines or each page; the same across, for
  // the horizontal wheel.
  let wheelRest = 0, sideRest = 0;
  canvas.addEventListener('wheel', function (e) {
    e.preventDefault();
    const notch = e.deltaMode === 0 ? 100 : e.deltaMode === 1 ? 3 : 1;
    wheelRest += e.deltaY;
    sideRest += e.deltaX;
    const at = pointer(e);
    while (Math.abs(wheelRest) >= notch) {
      const up = wheelRest < 0;
      post({kind: up ? 6 : 7, x: at.x, y: at.y});
      wheelRest += up ? notch : -notch;
    }
    while (Math.abs(sideRest) >= notch) {
      const left = sideRest < 0;
      post({kind: left ? 8 : 9, x: at.x, y: at.y});
      sideRest += left ? notch : -notch;
    }
  }, {passive: false});
  canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });
  function resized() {
    fitCanvas();
    post({kind: 5, x: canvas.width, y: canvas.height});
  }
  window.addEventListener('resize', resized);
  // A new device pixel ratio (another screen, a zoom) may leave the page's
  // size as it was: only a query of the ratio in force notices it.
  function watchRatio() {
    matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)').addEventListener('change', function () {
      resized();
      watchRatio();
    }, {once: true});
  }
  watchRatio();
  // A fault that stops the program's module (memory exhausted, an abort)
  // leaves the page standing with a line that says so, not a silent black
  // canvas.
  Module.onAbort = function (what) {
    page.stopped = true;
    say('The program has stopped on a fault' + (what ? ' (' + what + ')' : '') +
        '. Reload the page to run it again.');
  };
  // The program's end unwinds its stack as an ExitStatus thrown from where
  // it last resumed: the end the page expects, not an error.
  window.addEventListener('unhandledrejection', function (e) {
    if (e.reason instanceof ExitStatus) e.preventDefault();
  });
  window.addEventListener('error', function (e) {
    if (e.error instanceof ExitStatus) e.preventDefault();
  });
  fitCanvas();

  // A pack for the viewer to browse in art mode: the zip archive that
  // ?pack=URL names on this site, or one dropped on the page, which is kept
  // in the browser's storage over the reload that starts the viewer on it
  // (?dropped). The program starts once its bytes are in page.packBytes,
  // on "." (drive C:, which is then the pack), or not at all when they
  // cannot be had; the program itself reads the archive.
  const takesPack = document.body.dataset.pack === 'yes';
  const query = new URLSearchParams(location.search);

  function say(text) {
    const note = document.getElementById('ended');
    note.textContent = text;
    note.hidden = false;
  }

  function dropped(mode, act) {
    return new Promise(function (resolve, reject) {
      const open = indexedDB.open('korvane', 1);
      open.onupgradeneeded = function () { open.result.createObjectStore('packs'); };
      open.onerror = function () { reject(open.error); };
      open.onsuccess = function () {
        const transaction = open.result.transaction('packs', mode);
        const request = act(transaction.objectStore('packs'));
        transaction.oncomplete = function () { resolve(request.result); };
        transaction.onerror = function () { reject(transaction.error); };
      };
    });
  }

  async function fetchPack() {
    if (!query.has('pack')) {
      const bytes = await dropped('readonly', function (store) { return store.get('dropped'); });
      if (!bytes) throw new Error('no pack was dropped on this page');
      return bytes;
    }
    const url = new URL(query.get('pack'), location.href);
    if (url.origin !== location.origin) throw new Error('it is not on this site');
    const response = await fetch(url);
    if (!response.ok) throw new Error('the site answers ' + response.status);
    return response.arrayBuffer();
  }

  if (takesPack && (query.has('pack') || query.has('dropped'))) {
    Module.arguments = ['.'];
    Module.preRun = [function () {
      addRunDependency('pack');
      fetchPack().then(function (bytes) {
        page.packBytes = bytes;
        removeRunDependency('pack');
      }, function (error) {
        say('The pack cannot be opened: ' + String(error.message).replace(/\.+$/, '') + '.');
      });
    }];
  }

  if (takesPack) {
    document.addEventListener('dragover', function (e) { e.preventDefault(); });
    document.addEventListener('drop', function (e) {
      e.preventDefault();
      const file = e.dataTransfer.files[0];
      if (!file) return;
      file.arrayBuffer().then(function (bytes) {
        return dropped('readwrite', function (store) { return store.put(bytes, 'dropped'); });
      }).then(function () {
        location.replace(location.pathname + '?dropped');
      }, function (error) {
        say('The pack cannot be kept for the viewer: ' + String(error.message).replace(/\.+$/, '') + '.');
      });
    });
  }

  // The program's side.
  page.room = function () { return [canvas.width, canvas.height]; };

  // The program found the pack's bytes no archive it can browse.
  page.refuse = function (why) {
    page.refused = true;
    say('The pack cannot be opened: ' + String(why).replace(/\.+$/, '') + '.');
  };

  // Raw deflate data inflated by the browser, for the program's reader of
  // the pack: at most `most` bytes and one more, so that it can tell a file
  // that unpacks to more than its archive says. Throws on damaged data.
  page.inflate = async function (packed, most) {
    const reader = new Blob([packed]).stream().pipeThrough(new DecompressionStream('deflate-raw')).getReader();
    const out = new Uint8Array(most + 1);
    let at = 0;
    while (at < out.length) {
      const {done, value} = await reader.read();
      if (done) break;
      const take = Math.min(value.length, out.length - at);
      out.set(value.subarray(0, take), at);
      at += take;
    }
    if (at === out.length) reader.cancel();
    return out.subarray(0, at);
  };

  // Resolves when an event comes or `ms` have passed (never, for -1). A wait
  // of 0 only lets the browser draw and take what has come.
  page.wait = function (ms) {
    if (events.length) return Promise.resolve();
    return new Promise(function (resolve) {
      wake = resolve;
      if (ms === 0) {
        const channel = new MessageChannel();
        channel.port1.onmessage = awaken;
        channel.port2.postMessage(0);
      } else if (ms > 0) {
        setTimeout(awaken, ms);
      }
    });
  };

  page.takeEvent = function () { return events.shift(); };

  // The picture, width x height dots of 0x00RRGGBB, little-endian in
  // memory, placed at a whole-number scale.
  page.show = function (pixels, width, height) {
    if (!image || image.width !== width || image.height !== height) {
      image = new ImageData(width, height);
      source.width = width;
      source.height = height;
    }
    const to = image.data;
    let lit = false;
    for (let i = 0; i < to.length; i += 4) {
      to[i] = pixels[i + 2];
      to[i + 1] = pixels[i + 1];
      to[i + 2] = pixels[i];
      to[i + 3] = 255;
      lit = lit || pixels[i] || pixels[i + 1] || pixels[i + 2];
    }
    if (lit && page.firstLight === null) page.firstLight = performance.now();
    sourceContext.putImageData(image, 0, 0);
    draw();
  };

  page.place = function (x, y, width, height) {
    placement = {x: x, y: y, width: width, height: height};
    draw();
  };

  page.sound = function (hz) {
    toneHz = hz;
    setTone();
  };

  // The console's beep: 2000 Hz for 75 ms in place of the speaker's tone.
  page.beep = function (hz, ms) {
    if (!audio) return;
    const now = audio.currentTime;
    beepUntil = now + ms / 1000;
    tone.frequency.setValueAtTime(hz, now);
    toneGain.gain.setValueAtTime(level, now);
    setTimeout(function () {
      beepUntil = 0;
      setTone();
    }, ms);
  };

  // The picture of the piece at the prompt: the button shows while one is
  // offered, and asks the program for it.
  const save = document.getElementById('save');
  if (save) {
    save.addEventListener('click', function () {
      post({kind: 10});
      canvas.focus();
    });
  }
  page.offer = function (offered) {
    if (save) save.hidden = !offered;
  };

  // A PNG made here from the rows the program gives, deflated by the
  // browser: signature, header, palette, texts, the one data chunk, end.
  const crcTable = (function () {
    const table = new Uint32Array(256);
    for (let n = 0; n < 256; ++n) {
      let c = n;
      for (let k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320 ^ (c >>> 1) : c >>> 1;
      table[n] = c >>> 0;
    }
    return table;
  })();

  function chunk(type, data) {
    const out = new Uint8Array(12 + data.length);
    const view = new DataView(out.buffer);
    view.setUint32(0, data.length);
    for (let i = 0; i < 4; ++i) out[4 + i] = type.charCodeAt(i);
    out.set(data, 8);
    let crc = 0xFFFFFFFF;
    for (let i = 4; i < 8 + data.length; ++i) crc = crcTable[(crc ^ out[i]) & 0xFF] ^ (crc >>> 8);
    view.setUint32(8 + data.length, (crc ^ 0xFFFFFFFF) >>> 0);
    return out;
  }

  function latin1(text) {
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
    return bytes;
  }

  let picture = null;
  page.pictureStart = function (name, width, height, palette, texts) {
    const header = new Uint8Array(13);
    const view = new DataView(header.buffer);
    view.setUint32(0, width);
    view.setUint32(4, height);
    header.set([4, 3, 0, 0, 0], 8);  // 4 bits a pixel, a palette
    const parts = [new Uint8Array([137, 80, 78, 71, 13, 10, 26, 10]), chunk('IHDR', header), chunk('PLTE', palette)];
    for (const entry of texts.split('\x02')) {
      if (!entry) continue;
      const [key, text] = entry.split('\x01');
      parts.push(chunk('tEXt', latin1(key + '\0' + text)));
    }
    const stream = new CompressionStream('deflate');
    picture = {name: name, parts: parts, writer: stream.writable.getWriter(),
               compressed: new Response(stream.readable).arrayBuffer()};
  };
  page.pictureRows = function (bytes) { return picture.writer.write(bytes); };
  page.pictureEnd = async function () {
    await picture.writer.close();
    const data = new Uint8Array(await picture.compressed);
    const parts = picture.parts.concat([chunk('IDAT', data), chunk('IEND', new Uint8Array(0))]);
    page.download(picture.name, new Blob(parts, {type: 'image/png'}));
    picture = null;
  };

  page.download = function (name, bytes) {
    const blob = bytes instanceof Blob ? bytes : new Blob([bytes], {type: 'application/octet-stream'});
    const url = URL.createObjectURL(blob);
    const link = document.createElement('a');
    link.href = url;
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(url); }, 60000);
  };

  // The page's own title comes back at the end.
  let ownTitle = null;
  page.title = function (text) {
    if (ownTitle === null) ownTitle = document.title;
    document.title = text;
  };

  // The last screen stays, under a line saying the run is over
  // (docs/quirks.md).
  page.end = function (code) {
    page.ended = code;
    if (ownTitle !== null) document.title = ownTitle;
    tone && toneGain.gain.setValueAtTime(0, audio.currentTime);
    if (page.refused || page.stopped) return;  // the line that says why stays
    say('The program has ended' + (code ? ' with exit code ' + code : '') +
        '. Reload the page to run it again.');
  };

  return page;
})();
