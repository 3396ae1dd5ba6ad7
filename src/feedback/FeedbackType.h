/*
 * Word sizes, numbered from 0 without gaps because FeedbackWordsLoader indexes arrays by them.
 */
#pragma once

#include <cstdint>

enum class FeedbackType : int32_t { Small = 0, Medium = 1, Big = 2 };
