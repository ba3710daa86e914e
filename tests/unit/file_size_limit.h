#pragma once

#include <csignal>
#include <sys/resource.h>

namespace zvl::prueba {

// While it lives, no file of this process can grow past `bytes`: writes
// beyond fail with EFBIG, for root too, which permission bits do not stop.
class LimiteDeTamano {
  public:
    explicit LimiteDeTamano(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &antes_);
        senal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limite = antes_;
        limite.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limite);
    }
    ~LimiteDeTamano() {
        setrlimit(RLIMIT_FSIZE, &antes_);
        std::signal(SIGXFSZ, senal_);
    }
    LimiteDeTamano(const LimiteDeTamano&) = delete;
    LimiteDeTamano& operator=(const LimiteDeTamano&) = delete;

  private:
    rlimit antes_ = {};
    void (*senal_)(int) = SIG_DFL;
};

} // namespace zvl::prueba
