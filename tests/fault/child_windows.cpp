// run_child for Windows: CreateProcess with the child's standard handles in
// its STARTUPINFOEX, and only those handles inherited.
#include "child.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <cstdlib>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

namespace {

// SUBJECT, when given, is the file or command the call was about.
[[noreturn]] void fail_hard(const char* what, const char* subject = nullptr)
{
    const DWORD error = GetLastError(); // before any output can change it
    std::cerr << what;
    if (subject != nullptr) {
        std::cerr << ' ' << subject;
    }
    std::cerr << " failed: error " << error << '\n';
    std::exit(EXIT_FAILURE);
}

// Owns a kernel handle; an empty one holds nullptr.
class Handle
{
public:
    explicit Handle(HANDLE handle = nullptr) : handle_(handle) {}
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    Handle(Handle&&) = delete;
    Handle& operator=(Handle&&) = delete;
    ~Handle() { reset(); }

    HANDLE get() const { return handle_; }

    void reset(HANDLE handle = nullptr)
    {
        if (handle_ != nullptr && CloseHandle(handle_) == 0) {
            fail_hard("CloseHandle");
        }
        handle_ = handle;
    }

private:
    HANDLE handle_;
};

// The child may inherit these; the attribute list keeps every other
// inheritable handle of this process out of it.
SECURITY_ATTRIBUTES inheritable()
{
    SECURITY_ATTRIBUTES attributes = {};
    attributes.nLength = sizeof attributes;
    attributes.bInheritHandle = TRUE;
    return attributes;
}

HANDLE open_file(const std::string& path, DWORD access, DWORD disposition)
{
    SECURITY_ATTRIBUTES attributes = inheritable();
    HANDLE file =
        CreateFileA(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    &attributes, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    return file == INVALID_HANDLE_VALUE ? nullptr : file;
}

HANDLE create_file(const std::string& path)
{
    HANDLE file = open_file(path, GENERIC_WRITE, CREATE_ALWAYS);
    if (file == nullptr) {
        fail_hard("CreateFileA", path.c_str());
    }
    return file;
}

// Wine shows the host's /dev/full as a character device on drive Z:. Only
// such a device is probed, so that no real file is written to.
HANDLE open_full_device()
{
    HANDLE device = open_file("Z:\\dev\\full", GENERIC_WRITE, OPEN_EXISTING);
    if (device == nullptr) {
        return nullptr;
    }
    DWORD written = 0;
    if (GetFileType(device) != FILE_TYPE_CHAR ||
        WriteFile(device, "x", 1, &written, nullptr) != 0) {
        if (CloseHandle(device) == 0) {
            fail_hard("CloseHandle");
        }
        return nullptr;
    }
    return device;
}

// Quotes one argument the way the C runtime's parser splits it back out:
// backslashes are literal, except that 2n of them before a quote stand for n
// and 2n + 1 for n and a literal quote.
std::string quote(const std::string& arg)
{
    if (!arg.empty() && arg.find_first_of(" \t\n\v\"") == std::string::npos) {
        return arg;
    }
    std::string quoted = "\"";
    size_t backslashes = 0;
    for (const char c : arg) {
        if (c == '\\') {
            ++backslashes;
        } else if (c == '"') {
            quoted.append(2 * backslashes + 1, '\\');
            quoted += c;
            backslashes = 0;
        } else {
            quoted.append(backslashes, '\\');
            quoted += c;
            backslashes = 0;
        }
    }
    quoted.append(2 * backslashes, '\\'); // the closing quote follows them
    quoted += '"';
    return quoted;
}

std::string command_line(const std::vector<std::string>& command)
{
    std::string line;
    for (const std::string& arg : command) {
        if (!line.empty()) {
            line += ' ';
        }
        line += quote(arg);
    }
    return line;
}

// A PROC_THREAD_ATTRIBUTE_LIST that names the only handles the child gets.
class HandleList
{
public:
    explicit HandleList(std::vector<HANDLE> handles)
        : handles_(std::move(handles))
    {
        SIZE_T size = 0;
        if (InitializeProcThreadAttributeList(nullptr, 1, 0, &size) != 0 ||
            GetLastError() != ERROR_INSUFFICIENT_BUFFER) {
            fail_hard("InitializeProcThreadAttributeList");
        }
        list_ = static_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(
            HeapAlloc(GetProcessHeap(), 0, size));
        if (list_ == nullptr) {
            std::cerr << "HeapAlloc failed\n"; // it sets no error code
            std::exit(EXIT_FAILURE);
        }
        if (InitializeProcThreadAttributeList(list_, 1, 0, &size) == 0) {
            fail_hard("InitializeProcThreadAttributeList");
        }
        if (UpdateProcThreadAttribute(
                list_, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, handles_.data(),
                handles_.size() * sizeof(HANDLE), nullptr, nullptr) == 0) {
            fail_hard("UpdateProcThreadAttribute");
        }
    }
    HandleList(const HandleList&) = delete;
    HandleList& operator=(const HandleList&) = delete;
    HandleList(HandleList&&) = delete;
    HandleList& operator=(HandleList&&) = delete;
    ~HandleList()
    {
        DeleteProcThreadAttributeList(list_);
        if (HeapFree(GetProcessHeap(), 0, list_) == 0) {
            fail_hard("HeapFree");
        }
    }

    LPPROC_THREAD_ATTRIBUTE_LIST get() const { return list_; }

private:
    std::vector<HANDLE> handles_; // the list points into it
    LPPROC_THREAD_ATTRIBUTE_LIST list_ = nullptr;
};

} // namespace

std::string run_child(const std::vector<std::string>& command,
                      const ChildSetup& setup, std::string* skip)
{
    if (setup.file_size_limit != 0) {
        *skip = "Windows has no file-size limit";
        return "";
    }

    // For Closed, out stays null: the child's GetStdHandle(STD_OUTPUT_HANDLE)
    // then returns null and its every write fails.
    Handle out;
    switch (setup.sink) {
    case Sink::File:
        out.reset(create_file(setup.out_path));
        break;
    case Sink::Closed:
        break;
    case Sink::Full:
        out.reset(open_full_device());
        if (out.get() == nullptr) {
            *skip = "no full device here";
            return "";
        }
        break;
    case Sink::BrokenPipe: {
        SECURITY_ATTRIBUTES attributes = inheritable();
        HANDLE reader = nullptr;
        HANDLE writer = nullptr;
        if (CreatePipe(&reader, &writer, &attributes, 0) == 0) {
            fail_hard("CreatePipe");
        }
        out.reset(writer);
        // Closed before the child exists, so its first write finds no reader.
        if (CloseHandle(reader) == 0) {
            fail_hard("CloseHandle");
        }
        break;
    }
    }
    const Handle in(open_file("NUL", GENERIC_READ, OPEN_EXISTING));
    if (in.get() == nullptr) {
        fail_hard("CreateFileA", "NUL");
    }
    const Handle err(create_file(setup.err_path));

    std::vector<HANDLE> inherited = {in.get(), err.get()};
    if (out.get() != nullptr) {
        inherited.push_back(out.get());
    }
    const HandleList list(std::move(inherited));

    STARTUPINFOEXA startup = {};
    startup.StartupInfo.cb = sizeof startup;
    startup.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
    startup.StartupInfo.hStdInput = in.get();
    startup.StartupInfo.hStdOutput = out.get();
    startup.StartupInfo.hStdError = err.get();
    startup.lpAttributeList = list.get();

    std::string line = command_line(command);
    PROCESS_INFORMATION process = {};
    if (CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE,
                       EXTENDED_STARTUPINFO_PRESENT, nullptr, nullptr,
                       &startup.StartupInfo, &process) == 0) {
        fail_hard("CreateProcessA", line.c_str());
    }
    const Handle child(process.hProcess);
    const Handle thread(process.hThread);

    if (WaitForSingleObject(child.get(), INFINITE) != WAIT_OBJECT_0) {
        fail_hard("WaitForSingleObject");
    }
    DWORD code = 0;
    if (GetExitCodeProcess(child.get(), &code) == 0) {
        fail_hard("GetExitCodeProcess");
    }
    return "exit " + std::to_string(code);
}
