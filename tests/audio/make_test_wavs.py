#!/usr/bin/env python3
"""Writes the WAVE files the audio tests read, with Python's own wave module
where it can make them and with plain struct packing for the damaged and
unusual ones. Usage: make_test_wavs.py OUTPUT_FOLDER"""
import math
import os
import struct
import sys
import wave


def tone(frames, rate, channels, width, freq=440.0):
    out = bytearray()
    for i in range(frames):
        v = math.sin(2 * math.pi * freq * i / rate)
        for _ in range(channels):
            if width == 1:
                out.append(int(128 + 100 * v))
            else:
                out += struct.pack('<h', int(20000 * v))
    return bytes(out)


def with_wave(path, channels, width, rate, frames):
    w = wave.open(path, 'wb')
    w.setnchannels(channels)
    w.setsampwidth(width)
    w.setframerate(rate)
    w.writeframes(tone(frames, rate, channels, width))
    w.close()


def chunk(cid, body):
    pad = b'\0' if len(body) % 2 else b''
    return cid + struct.pack('<I', len(body)) + body + pad


def fmt(tag=1, channels=1, rate=22050, bits=16):
    align = channels * bits // 8
    return struct.pack('<HHIIHH', tag, channels, rate, rate * align, align, bits)


def riff(chunks, size=None, magic=b'RIFF', form=b'WAVE'):
    body = form + b''.join(chunks)
    return magic + struct.pack('<I', len(body) if size is None else size) + body


def write(path, data):
    with open(path, 'wb') as f:
        f.write(data)


def main(folder):
    os.makedirs(folder, exist_ok=True)
    p = lambda name: os.path.join(folder, name)
    with_wave(p('mono8.wav'), 1, 1, 11025, 101)      # odd data size: the module pads it
    with_wave(p('stereo8.wav'), 2, 1, 22050, 300)
    with_wave(p('mono16.wav'), 1, 2, 22050, 22050)   # 44100 data bytes, one second
    with_wave(p('stereo16.wav'), 2, 2, 44100, 441)

    data = tone(100, 22050, 1, 2)
    write(p('odd_chunk.wav'), riff([chunk(b'fmt ', fmt()), chunk(b'list', b'abcde'), chunk(b'data', data)]))
    write(p('riff_size_0.wav'), riff([chunk(b'fmt ', fmt()), chunk(b'data', data)], size=0))
    write(p('riff_size_ff.wav'), riff([chunk(b'fmt ', fmt()), chunk(b'data', data)], size=0xFFFFFFFF))
    whole = riff([chunk(b'fmt ', fmt()), chunk(b'data', data)])
    write(p('truncated.wav'), whole[:len(whole) - 50])
    write(p('header_only.wav'), whole[:12])
    write(p('rifx.wav'), b'RIFX' + struct.pack('>I', len(whole) - 8) + whole[8:])
    write(p('short_fmt.wav'), riff([chunk(b'fmt ', fmt()[:14]), chunk(b'data', data)]))
    write(p('rate_0.wav'), riff([chunk(b'fmt ', fmt(rate=0)), chunk(b'data', data)]))
    write(p('float.wav'), riff([chunk(b'fmt ', fmt(tag=3, bits=32)), chunk(b'data', data)]))
    write(p('no_data.wav'), riff([chunk(b'fmt ', fmt())]))


if __name__ == '__main__':
    main(sys.argv[1])
