/* setjmp.h: the Max headers include it but use none of it. jmp_buf's size differs by processor
   and is left out, so any use fails to compile. */
