/* The end of the layout checks that layout_check.h began. No include guard. */
#undef ZEL_STATIC_ASSERT
#undef ZEL_ASSERT_SIZE
#undef ZEL_ASSERT_OFFSET
