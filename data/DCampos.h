#pragma once
// One list of columns per record kind, walked by a visitor: the same list reads
// a row into the record, adds the record's values to an INSERT or UPDATE, or
// adds conditions of equality to a repeated-record query. Each storage class
// writes its columns once, in table order.

#include <QString>
#include <QStringList>

class TDConsulta;
class TDComandoSQL;

class TDCampos {
public:
    virtual ~TDCampos() = default;
    virtual void Inteiro(const QString &coluna, int &valor) = 0;
    virtual void Real(const QString &coluna, double &valor) = 0;
    virtual void Coordenada(const QString &coluna, double &valor) = 0;
    virtual void Data(const QString &coluna, double &valor) = 0;
    virtual void Texto(const QString &coluna, QString &valor) = 0;
    // An integer kept in a one-character text column ("0", "1"): written and
    // compared as the text of the number, read with the integer reader.
    virtual void InteiroEmTexto(const QString &coluna, int &valor) = 0;
    // A real field kept in an integer column: written as a real literal, read
    // back as a whole number.
    virtual void RealEmInteiro(const QString &coluna, double &valor) = 0;
};

// Reads the current row of a query into the fields.
class TDLeitorCampos : public TDCampos {
public:
    explicit TDLeitorCampos(TDConsulta &consulta) : m_consulta(consulta) {}
    void Inteiro(const QString &coluna, int &valor) override;
    void Real(const QString &coluna, double &valor) override;
    void Coordenada(const QString &coluna, double &valor) override;
    void Data(const QString &coluna, double &valor) override;
    void Texto(const QString &coluna, QString &valor) override;
    void InteiroEmTexto(const QString &coluna, int &valor) override;
    void RealEmInteiro(const QString &coluna, double &valor) override;

private:
    TDConsulta &m_consulta;
};

// Adds "column = value" of each field to a statement builder: the values of an
// INSERT or UPDATE, or (with operator "=") conditions where a null value gives
// IS Null. A filter chooses the columns: only those of `somente` when it is not
// empty, never those of `exceto`; when omitirNulos, a null value adds nothing
// (the key of a repeated-record query).
class TDGravadorCampos : public TDCampos {
public:
    explicit TDGravadorCampos(TDComandoSQL &comando) : m_comando(comando) {}
    TDGravadorCampos(TDComandoSQL &comando, const QStringList &somente, const QStringList &exceto, bool omitirNulos)
        : m_comando(comando), m_somente(somente), m_exceto(exceto), m_omitirNulos(omitirNulos) {}
    void Inteiro(const QString &coluna, int &valor) override;
    void Real(const QString &coluna, double &valor) override;
    void Coordenada(const QString &coluna, double &valor) override;
    void Data(const QString &coluna, double &valor) override;
    void Texto(const QString &coluna, QString &valor) override;
    void InteiroEmTexto(const QString &coluna, int &valor) override;
    void RealEmInteiro(const QString &coluna, double &valor) override;

private:
    bool Aceita(const QString &coluna, bool nulo) const;
    TDComandoSQL &m_comando;
    QStringList m_somente;
    QStringList m_exceto;
    bool m_omitirNulos = false;
};
