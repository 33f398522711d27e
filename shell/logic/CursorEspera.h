#pragma once
// The hourglass while a command works, for the whole shell: set when the guard
// is made, put back by Restaurar or when the guard goes, whichever comes first
// (an exception included). Guards nest. Without a GUI application, or off its
// thread, the guard does nothing.

class TCursorEspera {
public:
    TCursorEspera();
    ~TCursorEspera();
    TCursorEspera(const TCursorEspera &) = delete;
    TCursorEspera &operator=(const TCursorEspera &) = delete;

    // Puts the cursor back now (before a message box, say); the guard then
    // does nothing more.
    void Restaurar();

private:
    bool m_ativo = false;
};
