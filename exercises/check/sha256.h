// SHA-256, as sha256sum writes it.
#ifndef EXERCISES_CHECK_SHA256_H
#define EXERCISES_CHECK_SHA256_H

#include "system.h"

inline unsigned long rotated(unsigned long word, unsigned bits)
{
    return ((word >> bits) | (word << (32 - bits))) & 0xffffffffUL;
}

// The SHA-256 of BYTES, in hexadecimal, as sha256sum writes it.
inline std::string sha256(const std::string& bytes)
{
    static const unsigned long rounds[64] = {
        0x428a2f98UL, 0x71374491UL, 0xb5c0fbcfUL, 0xe9b5dba5UL, 0x3956c25bUL,
        0x59f111f1UL, 0x923f82a4UL, 0xab1c5ed5UL, 0xd807aa98UL, 0x12835b01UL,
        0x243185beUL, 0x550c7dc3UL, 0x72be5d74UL, 0x80deb1feUL, 0x9bdc06a7UL,
        0xc19bf174UL, 0xe49b69c1UL, 0xefbe4786UL, 0x0fc19dc6UL, 0x240ca1ccUL,
        0x2de92c6fUL, 0x4a7484aaUL, 0x5cb0a9dcUL, 0x76f988daUL, 0x983e5152UL,
        0xa831c66dUL, 0xb00327c8UL, 0xbf597fc7UL, 0xc6e00bf3UL, 0xd5a79147UL,
        0x06ca6351UL, 0x14292967UL, 0x27b70a85UL, 0x2e1b2138UL, 0x4d2c6dfcUL,
        0x53380d13UL, 0x650a7354UL, 0x766a0abbUL, 0x81c2c92eUL, 0x92722c85UL,
        0xa2bfe8a1UL, 0xa81a664bUL, 0xc24b8b70UL, 0xc76c51a3UL, 0xd192e819UL,
        0xd6990624UL, 0xf40e3585UL, 0x106aa070UL, 0x19a4c116UL, 0x1e376c08UL,
        0x2748774cUL, 0x34b0bcb5UL, 0x391c0cb3UL, 0x4ed8aa4aUL, 0x5b9cca4fUL,
        0x682e6ff3UL, 0x748f82eeUL, 0x78a5636fUL, 0x84c87814UL, 0x8cc70208UL,
        0x90befffaUL, 0xa4506cebUL, 0xbef9a3f7UL, 0xc67178f2UL};
    unsigned long state[8] = {0x6a09e667UL, 0xbb67ae85UL, 0x3c6ef372UL,
                              0xa54ff53aUL, 0x510e527fUL, 0x9b05688cUL,
                              0x1f83d9abUL, 0x5be0cd19UL};
    const unsigned long mask = 0xffffffffUL;
    // The bytes, a 1 bit, zeros, then their length in bits in 8 bytes.
    std::string data = bytes;
    data += static_cast<char>(0x80);
    while (data.size() % 64 != 56) {
        data += '\0';
    }
    const unsigned long length[2] = {
        static_cast<unsigned long>(bytes.size() >> 29) & mask,
        static_cast<unsigned long>(bytes.size() << 3) & mask};
    for (std::size_t half = 0; half < 2; ++half) {
        for (unsigned shift = 32; shift > 0; shift -= 8) {
            data += static_cast<char>((length[half] >> (shift - 8)) & 0xffUL);
        }
    }
    for (std::size_t block = 0; block < data.size(); block += 64) {
        unsigned long words[64];
        for (std::size_t i = 0; i < 16; ++i) {
            words[i] = 0;
            for (std::size_t b = 0; b < 4; ++b) {
                words[i] = (words[i] << 8) |
                           static_cast<unsigned char>(data[block + 4 * i + b]);
            }
        }
        for (std::size_t i = 16; i < 64; ++i) {
            const unsigned long low = rotated(words[i - 15], 7) ^
                                      rotated(words[i - 15], 18) ^
                                      (words[i - 15] >> 3);
            const unsigned long high = rotated(words[i - 2], 17) ^
                                       rotated(words[i - 2], 19) ^
                                       (words[i - 2] >> 10);
            words[i] = (words[i - 16] + low + words[i - 7] + high) & mask;
        }
        unsigned long v[8];
        for (std::size_t i = 0; i < 8; ++i) {
            v[i] = state[i];
        }
        for (std::size_t i = 0; i < 64; ++i) {
            const unsigned long sum1 =
                rotated(v[4], 6) ^ rotated(v[4], 11) ^ rotated(v[4], 25);
            const unsigned long choice = (v[4] & v[5]) ^ (~v[4] & v[6]);
            const unsigned long first =
                (v[7] + sum1 + choice + rounds[i] + words[i]) & mask;
            const unsigned long sum0 =
                rotated(v[0], 2) ^ rotated(v[0], 13) ^ rotated(v[0], 22);
            const unsigned long majority =
                (v[0] & v[1]) ^ (v[0] & v[2]) ^ (v[1] & v[2]);
            for (std::size_t j = 7; j > 0; --j) {
                v[j] = v[j - 1];
            }
            v[4] = (v[4] + first) & mask;
            v[0] = (first + sum0 + majority) & mask;
        }
        for (std::size_t i = 0; i < 8; ++i) {
            state[i] = (state[i] + v[i]) & mask;
        }
    }
    const char* const digits = "0123456789abcdef";
    std::string hex;
    for (std::size_t i = 0; i < 8; ++i) {
        for (unsigned shift = 32; shift > 0; shift -= 4) {
            hex += digits[(state[i] >> (shift - 4)) & 0xfUL];
        }
    }
    return hex;
}

#endif
