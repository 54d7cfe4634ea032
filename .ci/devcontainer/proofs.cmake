# The dev container's first steps, then the README's commands, in Debian 12;
# and a teacher's update command there, offline. Its configuration is lint's.
ci_proof(devcontainer.bookworm-root
         FIXTURES_SETUP bookworm-root NEEDS mmdebstrap
         COMMAND bash ${PROJECT_SOURCE_DIR}/devcontainer/proofs.sh bookworm-root)
ci_proof(devcontainer.first-steps PROCESSORS 2
         FIXTURES_REQUIRED bookworm-root COMMAND bash ${PROJECT_SOURCE_DIR}/devcontainer/proofs.sh first-steps)
ci_proof(devcontainer.teacher-offline LABELS teacher PROCESSORS 2
         FIXTURES_REQUIRED bookworm-root NEEDS cog
         COMMAND bash ${PROJECT_SOURCE_DIR}/devcontainer/teacher-offline.sh)
ci_proof(devcontainer.bare-runner COST 200 NEEDS mmdebstrap
         COMMAND bash ${PROJECT_SOURCE_DIR}/devcontainer/proofs.sh bare-runner)
# Two moves of a teacher's that need a mount namespace of their own, which
# only this job's privileged container grants.
ci_proof(devcontainer.teacher-read-only LABELS teacher PROCESSORS 2
         ENVIRONMENT ${ccache} NEEDS ${test_command_needs} ccache privileged
         PAGES "test command" "update command" "another fraction"
         COMMAND bash ${PROJECT_SOURCE_DIR}/devcontainer/teacher-read-only.sh)
ci_proof(devcontainer.teacher-no-python LABELS teacher NEEDS mmdebstrap
         PAGES "test command" "update command" "another fraction"
         COMMAND bash ${PROJECT_SOURCE_DIR}/devcontainer/teacher-no-python.sh)
