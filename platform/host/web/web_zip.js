// Reads the files of a zip archive in the page, for a pack given to the
// viewer: stored and deflated files (inflated by the browser's own
// DecompressionStream), with their names and their DOS times as the archive
// holds them. Directories come from the files' paths; a file packed some
// other way or named outside the archive ("..") is left out. As on the
// native drive, a file that is encrypted, damaged, or past the limits is
// listed with its size but never unpacked: its bytes are the one line that
// says why ({refused: true, size}). An archive whose directory cannot be
// read is refused with the reason.
var krvUnzip = (function () {
  const mostFileBytes = 16 * 1024 * 1024;  // a file, unpacked
  const mostBytes = 256 * 1024 * 1024;     // the files within that limit together, in archive order

  const crcTable = (function () {
    const table = new Uint32Array(256);
    for (let n = 0; n < 256; ++n) {
      let c = n;
      for (let k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320 ^ (c >>> 1) : c >>> 1;
      table[n] = c >>> 0;
    }
    return table;
  })();

  function crc32(bytes) {
    let c = 0xFFFFFFFF;
    for (let i = 0; i < bytes.length; ++i) c = crcTable[(c ^ bytes[i]) & 0xFF] ^ (c >>> 8);
    return (c ^ 0xFFFFFFFF) >>> 0;
  }

  // Inflates raw deflate data, giving up past `size` bytes.
  async function inflate(data, size) {
    const stream = new Blob([data]).stream().pipeThrough(new DecompressionStream('deflate-raw'));
    const reader = stream.getReader();
    const out = new Uint8Array(size);
    let at = 0;
    for (;;) {
      const {done, value} = await reader.read();
      if (done) break;
      if (at + value.length > size) {
        reader.cancel();
        throw new Error('a file unpacks to more than the archive says');
      }
      out.set(value, at);
      at += value.length;
    }
    if (at !== size) throw new Error('a file unpacks to less than the archive says');
    return out;
  }

  // What stands in a refused file's place: one line of printable ASCII, cut
  // as the screen's row takes it.
  function notPlayed(why) {
    return new TextEncoder().encode(('Not played: ' + why).replace(/[^\x20-\x7E]/g, ' ').slice(0, 79));
  }

  // A reason as a sentence: a message that ends in a period already keeps
  // only that one.
  function sentence(why) {
    return String(why).replace(/\.+$/, '') + '.';
  }

  // The bytes of the file whose local header is at `local`; throws with
  // what is damaged.
  async function unpack(bytes, view, local, method, packed, size, crc) {
    if (local + 30 > bytes.length || view.getUint32(local, true) !== 0x04034B50) {
      throw new Error('its header is damaged');
    }
    const start = local + 30 + view.getUint16(local + 26, true) + view.getUint16(local + 28, true);
    if (start + packed > bytes.length) throw new Error('it is cut short');
    const data = bytes.subarray(start, start + packed);
    const content = method === 0 ? data.slice() : await inflate(data, size);
    if (content.length !== size || crc32(content) !== crc) throw new Error('its check sum is wrong');
    return content;
  }

  // The path's components, or null for a path that leaves the archive.
  function components(name) {
    const parts = name.split(/[\\/]/).filter((p) => p !== '' && p !== '.');
    return parts.some((p) => p === '..') ? null : parts;
  }

  return async function (buffer) {
    const bytes = new Uint8Array(buffer);
    const view = new DataView(buffer);
    let end = -1;
    for (let at = bytes.length - 22; at >= Math.max(0, bytes.length - 22 - 65535); --at) {
      if (view.getUint32(at, true) === 0x06054B50) {
        end = at;
        break;
      }
    }
    if (end < 0) throw new Error('it is not a zip archive');
    const count = view.getUint16(end + 10, true);
    let at = view.getUint32(end + 16, true);
    if (count === 0xFFFF || at === 0xFFFFFFFF) throw new Error('it is a zip64 archive, which is not read');
    const files = [];
    let total = 0;
    for (let i = 0; i < count; ++i) {
      if (at + 46 > bytes.length || view.getUint32(at, true) !== 0x02014B50) {
        throw new Error('its directory is damaged');
      }
      const flags = view.getUint16(at + 8, true), method = view.getUint16(at + 10, true);
      const time = view.getUint16(at + 12, true), date = view.getUint16(at + 14, true);
      const crc = view.getUint32(at + 16, true);
      const packed = view.getUint32(at + 20, true), size = view.getUint32(at + 24, true);
      const nameLength = view.getUint16(at + 28, true);
      const next = at + 46 + nameLength + view.getUint16(at + 30, true) + view.getUint16(at + 32, true);
      const local = view.getUint32(at + 42, true);
      // Names are UTF-8 when bit 11 says so; others are taken byte for byte
      // (a letter outside ASCII makes the name one that drive C: gives an
      // alias, either way).
      const nameBytes = bytes.subarray(at + 46, at + 46 + nameLength);
      const name = flags & 0x800 ? new TextDecoder().decode(nameBytes) : String.fromCharCode(...nameBytes);
      at = next;
      const parts = components(name);
      const encrypted = (flags & 1) !== 0;
      if (name.endsWith('/') || !parts || parts.length === 0 || (!encrypted && method !== 0 && method !== 8)) {
        continue;
      }
      let why = encrypted ? 'the file is encrypted.' : '';
      if (size > mostFileBytes) {
        why = 'it unpacks to more than ' + mostFileBytes + ' bytes, the most a file may.';
      } else if (total + size > mostBytes) {
        why = 'with it the archive unpacks to more than ' + mostBytes + ' bytes.';
      }
      let content = null;
      if (!why) {
        try {
          content = await unpack(bytes, view, local, method, packed, size, crc);
          total += size;
        } catch (error) {
          why = 'the archive is damaged here: ' + sentence(error.message);
        }
      }
      files.push({
        path: parts.join('/'),
        stamp: [(date >> 9) + 1980, (date >> 5) & 15, date & 31, time >> 11, (time >> 5) & 63, (time & 31) * 2],
        bytes: content || notPlayed(why),
        refused: !content,
        size,
      });
    }
    return files;
  };
})();
