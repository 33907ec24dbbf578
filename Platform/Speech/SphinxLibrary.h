#pragma once

// PocketSphinx (and sphinxbase, which it needs), opened when a decoder is
// first made rather than when the app starts: with what they are linked
// against (LAPACK, BLAS, gfortran) they are a megabyte of a first start's
// memory, and a first start decodes nothing. Every function the recogniser
// calls goes through the table here, resolved once.
//
//     QString why;
//     if (!sphinx::load(&why))
//         throw SpeechError(SpeechError::Kind::modelFailed, why);
//     ps_decoder_t* decoder = sphinx::functions().ps_init(config);
//
// Loading is thread-safe and happens once per process; a failure is final
// and every later load() reports it again. The macros of the headers that
// call a function (cmd_ln_int32_r and the like) cannot be used: call the
// function through the table. Include only from .cpp files that see
// PocketSphinx's headers.

#include "Support/RuntimeLibrary.h"

#include <pocketsphinx.h>
#include <sphinxbase/ckd_alloc.h>
#include <sphinxbase/err.h>
#include <sphinxbase/logmath.h>
#include <sphinxbase/ngram_model.h>

class QString;

namespace talvo::platform::sphinx {

#define TALVO_SPHINX_FUNCTIONS(X)                                                                                      \
    X(ckd_free)                                                                                                        \
    X(cmd_ln_free_r)                                                                                                   \
    X(cmd_ln_init)                                                                                                     \
    X(cmd_ln_int_r)                                                                                                    \
    X(err_set_callback)                                                                                                \
    X(err_set_logfp)                                                                                                   \
    X(logmath_free)                                                                                                    \
    X(logmath_init)                                                                                                    \
    X(logmath_retain)                                                                                                  \
    X(ngram_model_free)                                                                                                \
    X(ngram_model_read)                                                                                                \
    X(ngram_model_write)                                                                                               \
    X(ps_args)                                                                                                         \
    X(ps_end_utt)                                                                                                      \
    X(ps_free)                                                                                                         \
    X(ps_get_hyp)                                                                                                      \
    X(ps_get_in_speech)                                                                                                \
    X(ps_get_logmath)                                                                                                  \
    X(ps_init)                                                                                                         \
    X(ps_lookup_word)                                                                                                  \
    X(ps_process_raw)                                                                                                  \
    X(ps_seg_frames)                                                                                                   \
    X(ps_seg_iter)                                                                                                     \
    X(ps_seg_next)                                                                                                     \
    X(ps_seg_word)                                                                                                     \
    X(ps_set_lm)                                                                                                       \
    X(ps_set_search)                                                                                                   \
    X(ps_start_stream)                                                                                                 \
    X(ps_start_utt)

// A pointer per function.
struct Functions {
    TALVO_SPHINX_FUNCTIONS(TALVO_RUNTIME_FUNCTION_POINTER)
};

// The library opened by `soname`, every function resolved into `functions`;
// false, with the reason in `error`, when it does not open or lacks one. Used
// by load() for the process and by tests; an opened library stays mapped.
bool open(const char* soname, Functions* functions, QString* error);

// Opens the library once for the process; false, with the reason (the
// library or the function that is missing, and the loader's words), when
// it cannot be used.
bool load(QString* why = nullptr);
// The resolved functions; only after load() said true.
const Functions& functions();

} // namespace talvo::platform::sphinx
