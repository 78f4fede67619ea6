#pragma once

#include <QString>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

// Copies of many small files (the invoice PDFs of a month) made by a
// thread of their own while the caller goes on with its rows: creating
// thousands of files one after the other is what took the time, not their
// bytes. Each copy is CopiandoArquivo's: whole under its name or absent.
// Copies to one name are made in the order they were asked, by the same
// thread.
class CopiasParalelas {
public:
    struct Falha {
        int marca;      // what the caller gave with the copy
        QString motivo; // why it failed, as CopiandoArquivo tells it
    };

    CopiasParalelas();
    // Copies not yet begun are dropped (a file that stops half-way writes
    // no more copies); the ones under way end first.
    ~CopiasParalelas();
    CopiasParalelas(const CopiasParalelas &) = delete;
    CopiasParalelas &operator=(const CopiasParalelas &) = delete;

    // Copies `origem` as `destino`, removing first what has that name when
    // `substitui` (a copy of an earlier run).
    void Copia(const QString &origem, const QString &destino, bool substitui, int marca);
    // Waits for every copy asked so far; the failures, in the order their
    // copies were asked.
    std::vector<Falha> Espera();

private:
    struct Pedido {
        QString origem, destino;
        bool substitui;
        int marca;
        quint64 ordem;
    };
    struct Fila {
        std::deque<Pedido> pedidos;
        bool ocupada = false;
    };
    struct Resultado {
        quint64 ordem;
        Falha falha;
    };

    void trabalha(size_t indice);

    std::mutex m_trava;
    std::condition_variable m_chegou, m_terminou;
    std::vector<Fila> m_filas;
    std::vector<Resultado> m_falhas;
    quint64 m_ordem = 0;
    bool m_fim = false;
    std::vector<std::thread> m_fios;
};
