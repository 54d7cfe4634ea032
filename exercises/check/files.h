// The bytes of a file.
#ifndef EXERCISES_CHECK_FILES_H
#define EXERCISES_CHECK_FILES_H

#include "system.h"

// The bytes of the file at PATH; false if it cannot be read.
inline bool read_file(const std::string& path, std::string& bytes)
{
    std::ifstream file(path.c_str(), std::ios::binary);
    if (!file) {
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    bytes = text.str();
    return !file.bad();
}

#endif
