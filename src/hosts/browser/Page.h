#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "pc/Host.h"
#include "picture/SharpScaler.h"

namespace tambri::Page {

// The page around the program (web/page.js), as the C++ side calls it. Every call here is a
// few lines of JavaScript; this is the one file of the browser host that knows the page.

// The page's clock, in milliseconds.
double now_ms();

// Copies `rows` of the canvas's pixels (four bytes each, red, green, blue, alpha) onto the
// canvas, `width` by `height` pixels in all.
void showRows(std::span<const std::uint32_t> pixels, int width, int height, RowSpan rows);

// Gives the page back its turn until it wakes the program (a key, a resize, a restart) or
// `timeout_ms` passes (-1: no limit). Nothing runs meanwhile but the page's own handlers: no
// timer is set when there is no timeout.
void sleep(int timeout_ms);

// The rate the page's sound runs at, or 0 while there is no sound to be had: before the
// first key (browsers start sound only after one), or muted.
int sampleRate_hz();

// Tones for the speaker: each asked for is noted at the page's audio boundary, and `samples`
// (at sampleRate_hz) are played after what is still sounding.
void sound(std::span<const Tone> tones, std::span<const std::int16_t> samples);

// The folder's files changed: the page stores them and lists them again.
void filesChanged();

// The run has ended: `failure` says whether a failure ended it, `report` is its report line.
void ended(bool failure, std::string_view report);
// A new run has started after an end.
void started();

// Offers `bytes` for download under `name`.
void download(std::string_view name, std::string_view bytes, std::string_view mimeType);

// Offers the two screenshot files; the page numbers them as the window does, from
// tambri-0001.png on.
void downloadScreenshot(std::string_view native, std::string_view monitor);

// Mounts the folder kept in the browser (IndexedDB) at `folder` and waits until its files are
// there.
void openStoredFolder(std::string_view folder);

}  // namespace tambri::Page
