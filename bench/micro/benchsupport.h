// What several micro-benchmarks share.
#pragma once

// The engine's messages would swamp the figures.
void tavBenchQuietLog();
// A quiet log and the Windows file tree as the file system, made once for
// the process.
void tavBenchSetUpFileSystem();
