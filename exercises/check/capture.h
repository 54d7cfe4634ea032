// What code writes, captured at its descriptor, or at std::cout for a
// value's print(); and what it writes before main.
#ifndef EXERCISES_CHECK_CAPTURE_H
#define EXERCISES_CHECK_CAPTURE_H

#include "system.h"

// The descriptors of the system's own library, by one name on each system.
inline int copy_descriptor(int descriptor)
{
#if defined(_WIN32)
    return _dup(descriptor);
#else
    return dup(descriptor);
#endif
}

inline void put_descriptor(int from, int to)
{
#if defined(_WIN32)
    (void)_dup2(from, to);
#else
    (void)dup2(from, to);
#endif
}

inline void close_descriptor(int descriptor)
{
#if defined(_WIN32)
    (void)_close(descriptor);
#else
    (void)close(descriptor);
#endif
}

// Where the descriptor now is, from the start of its file, after it moves
// to the end, or to AT if AT is not -1.
inline long moved(int descriptor, long at)
{
#if defined(_WIN32)
    return _lseek(descriptor, at == -1 ? 0 : at,
                  at == -1 ? SEEK_END : SEEK_SET);
#else
    return static_cast<long>(
        lseek(descriptor, at == -1 ? 0 : at, at == -1 ? SEEK_END : SEEK_SET));
#endif
}

inline long read_descriptor(int descriptor, char* into, unsigned size)
{
#if defined(_WIN32)
    return _read(descriptor, into, size);
#else
    return static_cast<long>(read(descriptor, into, size));
#endif
}

// One file, made once, that every capture writes into, each after the last:
// a file for each would cost more than the code it captures.
inline int capture_file()
{
    // It lives as long as the check, which the system closes it with.
    // NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables,cppcoreguidelines-owning-memory)
    static std::FILE* const file = std::tmpfile();
#if defined(_WIN32)
    static const int descriptor = file == NULL ? -1 : _fileno(file);
#else
    static const int descriptor = file == NULL ? -1 : fileno(file);
#endif
    return descriptor;
}

// Collects what is written to standard output while it lives, at the level
// of the file descriptor: std::cout, printf, puts and write(1, ...) alike.
class Captured
{
public:
    // STREAMS: whether <iostream>'s streams are made yet, to be flushed;
    // before the first variable of the check's unit they may not be.
    explicit Captured(bool streams = true) : _saved(-1), _from(0)
    {
        if (streams) {
            std::cout.flush();
        }
        (void)std::fflush(stdout);
        if (capture_file() != -1) {
            _from = moved(capture_file(), -1);
            _saved = copy_descriptor(1);
            put_descriptor(capture_file(), 1);
        }
    }
    ~Captured() { stop(); }

    // Ends the capture, once; what was written stays to be read.
    void stop()
    {
        std::cout.flush();
        (void)std::fflush(stdout);
        if (_saved == -1) {
            return;
        }
        put_descriptor(_saved, 1);
        close_descriptor(_saved);
        _saved = -1;
        (void)moved(capture_file(), _from);
        char bytes[4096];
        long count = 0;
        while ((count = read_descriptor(capture_file(), bytes, sizeof bytes)) >
               0) {
            _text.append(bytes, static_cast<std::size_t>(count));
        }
    }

    std::string text()
    {
        stop();
        return _text;
    }

private:
    // Two captures of one stream would restore it out of turn.
    Captured(const Captured&);
    Captured& operator=(const Captured&);

    int _saved;
    long _from;
    std::string _text;
};

// What value.print() writes to std::cout, the stream it writes to: a
// capture of the stream alone, which costs no call of the system, as the
// checks ask for thousands.
template <class T> std::string printed(const T& value)
{
    std::ostringstream text;
    std::streambuf* const saved = std::cout.rdbuf(text.rdbuf());
    value.print();
    std::cout.rdbuf(saved);
    return text.str();
}

// What the exercise's code writes before the check's main begins, from the
// initialiser of a variable: the first variable of the check's unit, made
// before that code's, starts this capture, and the Report ends it.
inline Captured& before_main()
{
    static Captured output(false);
    return output;
}

namespace exercises_check {
static int capture_before_main()
{
    (void)before_main();
    return 0;
}
} // namespace exercises_check

#endif
