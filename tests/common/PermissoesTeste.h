#pragma once
// Files and folders made read-only for a test as for any user: a process run
// by the administrator writes them all the same, unless it gives up its
// override of file permissions.

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstring>

// For the calling thread and the scope, gives up the override of file
// permissions that an administrator's process holds, so that a file or
// folder made read-only is read-only to the test as to any user (nothing
// changes for a process without it).
class TSemSobreposicaoPermissoes {
public:
    TSemSobreposicaoPermissoes()
    {
        m_cabecalho.version = _LINUX_CAPABILITY_VERSION_3;
        m_cabecalho.pid = 0;
        if (::syscall(SYS_capget, &m_cabecalho, m_antes) != 0)
            return;
        m_lido = true;
        __user_cap_data_struct sem[2];
        std::memcpy(sem, m_antes, sizeof sem);
        sem[CAP_DAC_OVERRIDE / 32].effective &= ~(1u << (CAP_DAC_OVERRIDE % 32));
        ::syscall(SYS_capset, &m_cabecalho, sem);
    }
    ~TSemSobreposicaoPermissoes()
    {
        if (m_lido)
            ::syscall(SYS_capset, &m_cabecalho, m_antes);
    }
    TSemSobreposicaoPermissoes(const TSemSobreposicaoPermissoes &) = delete;
    TSemSobreposicaoPermissoes &operator=(const TSemSobreposicaoPermissoes &) = delete;

private:
    __user_cap_header_struct m_cabecalho{};
    __user_cap_data_struct m_antes[2]{};
    bool m_lido = false;
};
