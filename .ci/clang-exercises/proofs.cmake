# The exercises' proofs of .ci/exercises/, with clang++.
exercise_proofs(clang++)
