// Undefines the macros of the system's headers that the check's headers
// include and that are named as a learner names things, in lower case.
// g++ reads a whole unit before it compiles any of it, so for a name
// misspelt in the exercise's code it suggests the nearest macro of the
// unit, even one defined after that code, such as si_value for si_valu.
// No code of the check uses them after this, at the end of check.h.
#ifndef EXERCISES_CHECK_UNDEFINE_H
#define EXERCISES_CHECK_UNDEFINE_H

// glibc's:
#undef d_fileno
#undef errno
#undef offsetof
#undef sa_handler
#undef sa_sigaction
#undef si_addr
#undef si_addr_lsb
#undef si_arch
#undef si_band
#undef si_call_addr
#undef si_fd
#undef si_int
#undef si_lower
#undef si_overrun
#undef si_pid
#undef si_pkey
#undef si_ptr
#undef si_status
#undef si_stime
#undef si_syscall
#undef si_timerid
#undef si_uid
#undef si_upper
#undef si_utime
#undef si_value
#undef sigev_notify_attributes
#undef sigev_notify_function
#undef sigmask
#undef st_atime
#undef st_ctime
#undef st_mtime
#undef stderr
#undef stdin
#undef stdout
#undef strdupa
#undef strndupa
#undef timeradd
#undef timerclear
#undef timercmp
#undef timerisset
#undef timersub
// MinGW-w64's:
#undef abnormal_termination
#undef cdecl
#undef exception_code
#undef exception_info
#undef far
#undef lstrcat
#undef lstrcmp
#undef lstrcmpi
#undef lstrcpy
#undef lstrcpyn
#undef lstrlen
#undef near
#undef pascal
#undef strcasecmp
#undef strncasecmp
#undef ua_lstrcmp
#undef ua_lstrcmpi
#undef ua_lstrlen
#undef ua_tcscpy
#undef va_arg
#undef va_end
#undef va_start
#undef wsprintf
#undef wvsprintf

#endif
